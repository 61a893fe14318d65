#pragma once
// A door of "Another door": walk up to it and press E, and it opens on another
// room. A door that has been pushed too far to the right is broken: red and passable.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/text_mesh.h"
#include "game/touch/usable.h"

namespace vx {

class AnotherDoor : public Component, public Usable {
public:
    static constexpr float kBrokenX = 8.5f;

    bool InRange() const override { return triggered; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    template <class V> void fields(V& v) {
        v("txt", txt);
        v("hint", hint);
        v("room1", room1);
        v("room2", room2);
        v("pair", pair);
        v("OpenSound", OpenSound);
        v("source", source);
    }

protected:
    // hint[0] far from the door, [1] beside it, [2] once used.
    void showHint(size_t i);

    Ref<TextMesh> txt;
    std::vector<std::string> hint;
    Ref<GameObject> room1, room2, pair;
    Asset<AudioClip> OpenSound;
    Ref<AudioSource> source;
    bool triggered = false;
};

}  // namespace vx
