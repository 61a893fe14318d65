#pragma once
// A hue/saturation/value picker for one theme colour: a saturation/value square
// and a hue strip (textures drawn here), each with a knob, and a swatch. Every
// pointer move paints the colour into the loaded materials and stores it; on
// keyboard, Return starts editing, the arrows move the square's knob, Page Up and
// Page Down the hue, and Return or Escape end it.
//
// Children: "SaturationValue" and "Hue" (raw images, each with a "Knob"), "Result".
#include <memory>
#include <string>

#include "engine/ui/selectable.h"

namespace vx {

class Graphic;
class Material;
class RectTransform;
class Texture2D;

class CUIColorPicker : public Selectable, public IDragHandler, public ISubmitHandler, public IUpdateSelectedHandler {
public:
    std::string nameColor = "_NewColor";
    Asset<Material> target;
    std::string save = "Col1";

    template <class V> void fields(V& v) {
        selectableFields(v);
        v("nameColor", nameColor);
        v("target", target);
        v("save", save);
    }

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    Color currentColor() const { return currentColor_; }
    float hue() const { return h_; }
    float saturation() const { return s_; }
    float value() const { return v_; }
    bool editing() const { return editing_; }
    const std::shared_ptr<Texture2D>& hueTexture() const { return hueTex_; }
    const std::shared_ptr<Texture2D>& squareTexture() const { return svTex_; }

private:
    enum class Drag { None, Square, Strip };
    void loadInitial();
    void drawSquare();
    void process(Vec2 screen);
    // Moves towards (h, s, v) as far as the theme stays readable (contrast with the
    // other theme colour); true when it moved.
    bool pick(float h, float s, float v);
    void refresh();
    void placeKnobs();

    Ref<RectTransform> square_, strip_, squareKnob_, stripKnob_;
    Ref<Graphic> result_;
    std::shared_ptr<Texture2D> hueTex_, svTex_;
    float h_ = 0, s_ = 1, v_ = 1;
    Color currentColor_ = Color::white();
    Drag drag_ = Drag::None;
    bool editing_ = false;
};

}  // namespace vx
