#pragma once
// The game's audio components on a headless engine that hears through the OpenAL
// loopback device, with every other backend, the project settings and the log.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/pref_store.h"
#include "engine/core/settings.h"
#include "game/audio/music_manager.h"
#include "game/audio/music_playlist.h"
#include "tests/engine/audio/audio_world.h"

namespace vx::test {

// The music player alone, as the start-up scene holds it, with the player's fields
// `fields` and its audio source's `source`.
inline std::string managerScene(const std::string& fields = R"("volume": 1)",
                                const std::string& source = R"("playOnAwake": false)") {
    return R"({"objects": [{"name": "MusicManager", "components": [{"type": "AudioSource", )" + source +
           R"(}, {"type": "MusicManager", )" + fields + "}]}]}";
}

// A scene whose only music is a playlist object called `name`, holding `tracks`.
inline std::string playlistScene(const std::string& name, const std::vector<std::string>& tracks,
                                 bool activate = true) {
    std::string list;
    for (auto& t : tracks) list += (list.empty() ? "\"" : ", \"") + t + "\"";
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "MusicPlaylist", "ActivateOnAwake": )" +
           (activate ? "true" : "false") + R"(, "MusicList": [)" + list + "]}]}]}";
}

class MusicWorld : public AudioWorld {
protected:
    void SetUp() override {
        AudioWorld::SetUp();
        installBackends(engine);  // the loopback stays: audio is installed only when missing
        ProjectSettings::get().load("project.json");
        engine.prefs().setFloat("volume", 1);
    }
    // The start-up scene's player, playing `tracks` from a playlist object called `name`.
    MusicManager* startMusic(const std::vector<Asset<AudioClip>>& tracks, const std::string& fields = R"("volume": 1)",
                             const std::string& name = "MusicPlaylist") {
        EXPECT_TRUE(load(managerScene(fields), "Preload"));
        EXPECT_TRUE(load(playlistScene(name, {}, false), "Menu"));
        auto* list = playlist(name);
        list->MusicList = tracks;
        MusicManager::current()->ChangePlaylist(list);
        return MusicManager::current();
    }
    MusicPlaylist* playlist(const std::string& name = "MusicPlaylist") const {
        auto* g = GameObject::Find(name);
        return g ? g->GetComponent<MusicPlaylist>() : nullptr;
    }
    AudioSource* music() const { return GameObject::Find("MusicManager")->GetComponent<AudioSource>(); }
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (auto* g : engine.allObjects())
            if (!g->destroyPending() && g->name == name) ++n;
        return n;
    }
};

}  // namespace vx::test
