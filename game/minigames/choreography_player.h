#pragma once
// Plays a song's choreography beside the song: calls the components that asked for
// a track's events as the listener hears each one (later by `eventDelay`). The
// level has one at most; without one nobody is called.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/core/singleton.h"
#include "game/minigames/choreography.h"
#include "game/minigames/song_clock.h"

namespace vx {

class ChoreographyPlayer : public Singleton<ChoreographyPlayer> {
public:
    Asset<Choreography> choreography;  // by the song's path: the file beside it
    float eventDelay = 0;              // seconds an event is told after it is heard

    template <class V> void fields(V& v) {
        v("choreography", choreography);
        v("eventDelay", eventDelay);
    }

    using Handler = std::function<void(long sample)>;
    // `handler` hears each event of `track` from now on, for as long as `owner`
    // lives. Registering twice calls twice.
    void Register(const std::string& track, Component& owner, Handler handler);
    // Every handler of `owner`, on every track.
    void Unregister(const Component& owner);

    void Awake() override;
    void Update() override;

private:
    struct Listener {
        std::string track;
        Ref<Component> owner;  // a handler whose owner is gone is never called
        const Component* key;
        Handler handler;
    };
    Ref<AudioSource> source_;
    SongClock clock_;
    std::vector<Listener> listeners_;
    std::map<std::string, size_t> next_;  // per track, its first event not yet told
};

}  // namespace vx
