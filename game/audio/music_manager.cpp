#include "game/audio/music_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/audio/music_playlist.h"
#include "game/audio/saved_volume.h"

namespace vx {

namespace {
float inverseLerp(float a, float b, float x) { return clamp01((x - a) / (b - a)); }
}  // namespace

void MusicManager::Awake() {
    if (!claimInstance()) {
        // The whole object goes: a second "MusicManager" left behind would answer
        // finds by that name with a silent source.
        Log::error("There is already a Music Manager in the scene.");
        Object::Destroy(gameObject);
        return;
    }
    Object::DontDestroyOnLoad(gameObject);
    source = GetComponent<AudioSource>();
    if (!source) Log::error("MusicManager: no audio source on \"" + name() + "\"; the music stays silent");
    if (AudioSource* s = source.get()) {
        s->playOnAwake = false;
        // A looping source never reaches its end, and the fade-out would wait for it forever.
        s->loop = false;
        if (FadeDuration > 0) s->volume = 0;
        else Volume(volume);
    }
    if (MusicPlaylist* list = Playlist.get()) {
        if (list->MusicList.empty()) Log::error("There are no music in the list");
        else if (source) source->clip = list->MusicList[0];
        if (PlayOnAwake) Play();
    }
    sceneHook_ = Engine::current().sceneLoaded.add([this](const Scene&) { resetAfterLoad(); });
}

void MusicManager::OnDestroy() {
    if (current() == this) {
        Engine::current().sceneLoaded.remove(sceneHook_);
        setInstance(nullptr);
    }
}

// Levels bend the music's pitch, mute it or place it in the world; none of that
// outlives the level.
void MusicManager::resetAfterLoad() {
    source = GetComponent<AudioSource>();
    if (AudioSource* s = source.get()) {
        s->mute = false;
        s->pitch = 1;
        s->spatialBlend = 0;
    }
}

float MusicManager::fullVolume() const { return volume * SavedVolume(); }

// In the unit of `volume`, so that Volume(Volume()) changes nothing. With the saved
// volume at 0 nothing is heard, and the music's own volume is all there is to read.
float MusicManager::Volume() const {
    const float saved = SavedVolume();
    if (!source || saved <= 0) return volume;
    return source->volume / saved;
}

void MusicManager::Volume(float v) {
    volume = v;
    if (source) source->volume = fullVolume();
}

void MusicManager::followSavedVolume() {
    if (source) source->volume = fullVolume();
}

void MusicManager::Play() {
    if (Playlist) StartCoroutine(playlistSequence());
}

void MusicManager::Stop(bool fade) {
    StopAllCoroutines();
    if (fade) StartCoroutine(stopWithFadeSequence());
    else if (source) source->Stop();
}

void MusicManager::Next() {
    if (source) source->Stop();
}

void MusicManager::ChangePlaylist(MusicPlaylist* list) {
    Playlist = list;
    _counter = 0;
    StopAllCoroutines();
    StartCoroutine(changeSequence());
}

void MusicManager::PlaySong(Asset<AudioClip> song) { StartCoroutine(trackSequence(std::move(song))); }

// The list is read afresh after every track: a level may edit it, or a new scene's
// playlist may have removed it.
Seq MusicManager::playlistSequence() {
    for (;;) {
        MusicPlaylist* list = Playlist.get();
        if (!list || _counter >= (int)list->MusicList.size()) co_return;
        co_await trackSequence(list->MusicList[_counter]);
        list = Playlist.get();
        if (!list) co_return;
        if (++_counter >= (int)list->MusicList.size()) {
            if (Repeat != RepeatMode::Playlist) co_return;
            _counter = 0;
        }
    }
}

Seq MusicManager::trackSequence(Asset<AudioClip> clip) {
    AudioSource* s = source.get();
    if (s) {
        s->Stop();
        s->clip = clip;
        s->loop = false;
        s->Play();
        StartCoroutine(fadeInSequence());
    }
    // A track that cannot play still takes a frame, so a list of them cannot spin.
    if (!s || !s->isPlaying()) {
        co_await nextFrame();
        co_return;
    }
    while ((s = source.get()) && s->isPlaying()) {
        if (s->clip && FadeDuration >= s->clip->length() - s->time()) co_await fadeOutSequence();
        co_await nextFrame();
    }
}

Seq MusicManager::fadeInSequence() {
    if (FadeDuration <= 0) co_return;
    for (AudioSource* s; (s = source.get());) {
        if (!s->isPlaying()) {
            s->volume = fullVolume();
            co_return;
        }
        const float t = inverseLerp(0, FadeDuration, s->time());
        s->volume = t * fullVolume();
        if (t >= 1) co_return;
        co_await nextFrame();
    }
}

Seq MusicManager::fadeOutSequence() {
    if (FadeDuration <= 0) co_return;
    for (AudioSource* s; (s = source.get());) {
        if (!s->isPlaying() || !s->clip) {
            s->volume = 0;
            co_return;
        }
        const float length = s->clip->length();
        const float t = inverseLerp(length - FadeDuration, length, s->time());
        s->volume = fullVolume() * (1 - t);
        if (t >= 1) co_return;
        co_await nextFrame();
    }
}

// Runs on game time: while the game is paused this fade holds still.
Seq MusicManager::stopWithFadeSequence() {
    if (FadeDuration <= 0) {
        if (source) source->Stop();
        co_return;
    }
    for (float t = 0; AudioSource* s = source.get();) {
        t += Time::deltaTime() / FadeDuration;
        s->volume = fullVolume() * (1 - std::min(t, 1.f));
        if (t >= 1) {
            s->Stop();
            co_return;
        }
        co_await nextFrame();
    }
}

Seq MusicManager::changeSequence() {
    if (source && source->isPlaying()) co_await stopWithFadeSequence();
    co_await playlistSequence();
}

VX_COMPONENT(MusicManager)

}  // namespace vx
