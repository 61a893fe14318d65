#pragma once
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/engine.h"

namespace vx {

// A scene's choice of music. Playlists are told apart by their object's name: one of
// another name takes over from the current one; one of the same name is that list
// coming back (a reload, the next level) and goes, so the music runs on.
class MusicPlaylist : public Component {
public:
    bool ActivateOnAwake = true;
    std::vector<Asset<AudioClip>> MusicList;  // in play order

    template <class V> void fields(V& v) {
        v("ActivateOnAwake", ActivateOnAwake);
        v("MusicList", MusicList);
    }

    void Awake() override;
    void Start() override;
};

}  // namespace vx
