#pragma once
// A row of arrow buttons set to the designer's code; on success the buttons drop.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace vx {

class Door;

class ArrowCheck : public Component {
public:
    std::string current;

    void Start() override;
    void Check();

    template <class V> void fields(V& v) {
        v("code", code);
        v("text", text);
        v.method("Check", &ArrowCheck::Check);
    }

protected:
    std::string code;
    std::vector<Ref<GameObject>> text;  // buttons, each showing its arrow in a child text
    Ref<Door> door;
};

}  // namespace vx
