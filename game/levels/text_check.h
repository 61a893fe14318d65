#pragma once
// A text that opens a scene once it reads the right words.
#include "engine/core/engine.h"

namespace vx {

class TextCheck : public Component {
public:
    std::string Message;
    std::string lvlname;
    template <class V> void fields(V& v) {
        v("Message", Message);
        v("lvlname", lvlname);
    }
    void FixedUpdate() override;

private:
    bool asked_ = false;  // one load, not one a physics step until it happens
};

}  // namespace vx
