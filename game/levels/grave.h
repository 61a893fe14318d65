#pragma once
// A gravestone whose words show while someone stands at it.
#include "engine/core/engine.h"

namespace vx {

class Text;

class Grave : public Component {
public:
    Ref<Text> text;
    template <class V> void fields(V& v) { v("text", text); }
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    std::string value;
};

}  // namespace vx
