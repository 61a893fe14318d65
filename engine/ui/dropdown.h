#pragma once
// A choice among options: the caption shows the chosen one; a click opens a list
// of them over the canvas, a click on an option chooses it (onValueChanged), a
// click anywhere else or Escape closes the list. A list longer than the room on
// the screen scrolls by whole options (wheel or drag).
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/reflect.h"
#include "engine/ui/selectable.h"

namespace vx {

class Image;
class Sprite;
class Text;

struct OptionData {
    std::string text;
    Asset<Sprite> image;
    template <class V> void fields(V& v) {
        v("text", text);
        v("image", image);
    }
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UEvent<int> onValueChanged;
    // The list's look: its background and its options' colours. Options' text is
    // drawn like the caption.
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color chosenItemColor{0.8f, 0.88f, 1, 1};
    float itemHeight = 0;  // pixels; 0: the dropdown's own height

    template <class V> void fields(V& v) {
        selectableFields(v);
        v("options", options);
        v("value", value_);
        v("captionText", captionText);
        v("captionImage", captionImage);
        v("onValueChanged", onValueChanged);
        v("listColor", listColor);
        v("itemColor", itemColor);
        v("chosenItemColor", chosenItemColor);
        v("itemHeight", itemHeight);
        v.method("set_value", &Dropdown::setValue);
        v.method("Show", &Dropdown::Show);
        v.method("Hide", &Dropdown::Hide);
    }

    int value() const { return value_; }
    // Clamped to the options; onValueChanged runs when it changes.
    void setValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool expanded() const { return (bool)list_; }
    // The list's first shown option and how many it shows.
    int firstShown() const { return first_; }
    int shownCount() const { return (int)items_.size(); }
    // Moves the shown window of a long list by `steps` options.
    void scrollList(int steps);

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnCancel(BaseEventData& e) override;

private:
    void set(int v, bool notify);
    void choose(int slot);
    void labelItems();

    int value_ = 0;
    Ref<GameObject> list_, blocker_;
    std::vector<Ref<GameObject>> items_;
    int first_ = 0;
};

// The open list of a Dropdown: scrolls it by the wheel and by drags.
class DropdownList : public Component, public IScrollHandler, public IBeginDragHandler, public IDragHandler {
public:
    Ref<Dropdown> owner;
    float itemHeight = 1;

    template <class V> void fields(V&) {}

    void OnScroll(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float dragCarry_ = 0;
};

}  // namespace vx
