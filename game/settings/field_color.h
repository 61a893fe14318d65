#pragma once
// An input field's caret and selection in the first theme colour.
#include "engine/core/engine.h"

namespace vx {

class InputField;

class FieldColor : public Component {
public:
    Ref<InputField> Field;
    template <class V> void fields(V& v) { v("Field", Field); }
    void Start() override;
};

}  // namespace vx
