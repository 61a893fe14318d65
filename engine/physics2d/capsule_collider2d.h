#pragma once
#include <array>

#include "engine/physics2d/collider2d.h"

namespace vx {

enum class CapsuleDirection2D { Vertical, Horizontal };
inline std::array<const char*, 2> enumNames(CapsuleDirection2D) { return {"Vertical", "Horizontal"}; }

// A box of `size` with round ends along `direction`; a circle when it is no longer than wide.
class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { setShape(size_, s); }
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D d) { setShape(direction_, d); }

    template <class V> void fields(V& v) {
        Collider2D::fields(v);
        v("size", size_);
        v("direction", direction_);
    }
    void buildShapes(ShapeSink& sink) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace vx
