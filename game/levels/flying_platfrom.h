#pragma once
// A platform flung across the room: it passes through the side walls and is gone at
// the wall that clears platforms away.
#include "engine/core/engine.h"

namespace vx {

class Collider2D;
class Rigidbody2D;

class FlyingPlatfrom : public Component {
public:
    float _forceX = -10, _forceY = 0;
    template <class V> void fields(V& v) {
        v("_forceX", _forceX);
        v("_forceY", _forceY);
    }
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

    // The object that removes flying platforms on contact.
    static constexpr const char* kRemover = "Platform Remover";

private:
    Seq solidAgain();
    Ref<Rigidbody2D> body_;
    Ref<Collider2D> collider_;
};

}  // namespace vx
