#pragma once
// Friction and bounciness shared by colliders, loaded from small JSON files:
//   assets/Physics/Ice.json   {"friction": 0.02, "bounciness": 0}
#include <memory>
#include <string>

namespace vx {

struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    float bounciness = 0;

    // The material at `path` under the assets folder (".json" may be left out); the
    // same file gives the same material. Null, with a log line, when missing or malformed.
    static std::shared_ptr<PhysicsMaterial2D> Load(const std::string& path);
};

}  // namespace vx
