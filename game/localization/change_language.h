#pragma once
#include "engine/core/engine.h"

namespace vx {

class Text;

// The menu's language switch: arrows step through the languages, Apply restarts
// the game in the one shown.
class ChangeLanguage : public Component {
public:
    Ref<Text> Txt;
    std::vector<std::string> Variants;  // names to show
    std::vector<std::string> Fonts;     // language names, beside Variants
    int i = 0;
    template <class V> void fields(V& v) {
        v("Txt", Txt);
        v("Variants", Variants);
        v("Fonts", Fonts);
        v("i", i);
        v.method("Next", &ChangeLanguage::Next);
        v.method("Prev", &ChangeLanguage::Prev);
        v.method("Apply", &ChangeLanguage::Apply);
    }
    void Start() override;
    void Next();
    void Prev();
    void Apply();

private:
    int count() const { return (int)std::min(Variants.size(), Fonts.size()); }
    void show();
};

}  // namespace vx
