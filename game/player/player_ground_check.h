#pragma once
// On a child of the player: a box test under the player's feet each frame, which
// tells the movement and the controller when the player lands or leaves the ground.
#include "engine/core/engine.h"
#include "engine/physics2d/box_collider2d.h"

namespace vx {

class PlayerMovement;
class PlayerController;

class PlayerGroundCheck : public Component {
public:
    void Awake() override;
    void Update() override;
    bool isGrounded() const { return _isGrounded; }
    Vec2 center() const { return _center; }

    template <class V> void fields(V& v) {
        v("_collider", _collider);
        v("_raycastSize", _raycastSize);
        v("_groundMask", _groundMask);
        v("_offset", _offset);
    }

protected:
    Ref<PlayerMovement> _movement;
    Ref<PlayerController> _controller;
    Ref<BoxCollider2D> _collider;
    Vec2 _raycastSize{0, 0};
    Vec2 _center{0, 0};
    LayerMask _groundMask{0};
    bool _isGrounded = false;
    float _offset = 0.9f;
};

}  // namespace vx
