/*
 * Start gathers the scene's audio sources once and sets their volume. Pause and UnPause walk that
 * same list plus bonus, so a call made before Start reaches bonus alone.
 */
#include "game/levels/set_sound_on_level.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"

namespace vx {

std::vector<Ref<AudioSource>> levelSources() {
    std::vector<Ref<AudioSource>> out;
    // The music player is told apart by its object's name alone, so renaming that object would put
    // it under the level's volume and pauses.
    for (auto* s : FindObjectsOfType<AudioSource>())
        if (s->gameObject->name != "MusicManager") out.emplace_back(s);
    return out;
}

template <class F> void SetSoundOnLevel::eachLevelSource(F f) {
    for (auto& s : sources_)
        if (s) f(*s);
    // A source present in both lists gets f twice, which setting a volume tolerates.
    for (auto& s : bonus)
        if (s) f(*s);
}

void SetSoundOnLevel::Start() {
    sources_ = levelSources();
    // A level opened before start-up wrote the volumes is heard, not silent.
    const float volume = PlayerPrefs::GetFloat("sound", 1.f);
    eachLevelSource([&](AudioSource& s) { s.volume = volume; });
}

void SetSoundOnLevel::Pause() {
    eachLevelSource([](AudioSource& s) { s.Pause(); });
}

void SetSoundOnLevel::UnPause() {
    eachLevelSource([](AudioSource& s) { s.UnPause(); });
}

VX_COMPONENT(SetSoundOnLevel)

}  // namespace vx
