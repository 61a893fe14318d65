#pragma once
#include "engine/core/engine.h"

namespace vx {

class Text;

// Shows the current language's text for `key` in the object's text, in the language's font.
class LocalizedText : public Component {
public:
    std::string key;
    Ref<Text> txt;  // found at start
    template <class V> void fields(V& v) { v("key", key); }
    void Start() override;
};

}  // namespace vx
