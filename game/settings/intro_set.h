#pragma once
// A fade-in image in the background colour, so the picture opens from the theme.
#include "engine/core/engine.h"

namespace vx {

class Image;

class IntroSet : public Component {
public:
    Ref<Image> fade;
    template <class V> void fields(V& v) { v("fade", fade); }
    void Start() override;
};

}  // namespace vx
