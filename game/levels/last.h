#pragma once
#include "engine/core/engine.h"
#include "game/touch/usable.h"

namespace vx {

class Animator;
class Loader;

// The final scene's teleporter: inside its zone, E (or the on-screen interact key)
// swaps the player for a stand-in, bends the picture and starts the way out.
class Last : public Component, public Usable {
public:
    Ref<GameObject> text;  // the prompt
    Ref<Loader> scrpt1;    // waits, then opens the next scene
    Ref<Animator> scrpt2;  // the teleport's own animation
    Ref<GameObject> player, fakePlayer;
    bool inZone = false, teleported = false;
    template <class V> void fields(V& v) {
        v("text", text);
        v("scrpt1", scrpt1);
        v("scrpt2", scrpt2);
        v("player", player);
        v("fakePlayer", fakePlayer);
        v("inZone", inZone);
        v("teleported", teleported);
    }
    bool InRange() const override { return inZone; }
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void teleport();
};

}  // namespace vx
