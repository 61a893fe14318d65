#pragma once
// A text that swaps to the other theme colour on an event of its object (a
// pointer over it, say) and back.
#include <memory>

#include "engine/core/engine.h"

namespace vx {

class Material;
class Text;

class TextInvert : public Component {
public:
    Ref<Text> Txt;  // its own text when not set
    template <class V> void fields(V& v) {
        v("Txt", Txt);
        v.method("Color1", &TextInvert::Color1);
        v.method("Color2", &TextInvert::Color2);
    }
    void Start() override;
    void OnEnable() override;
    void Color1();
    void Color2();

    Color Col1 = Color::white(), Col2 = Color::black();

private:
    void take();
    void apply(Color c);
    std::shared_ptr<Material> originalMat;  // the text's material when first met
    std::shared_ptr<Material> own_;         // this text's copy of it
};

}  // namespace vx
