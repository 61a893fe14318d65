#pragma once
// A text box. Pressing it (or Select/ActivateInputField) gives it the keyboard:
// typed text (UTF-8, any script) goes in at the caret, replacing the selection,
// which is the whole text when editing begins. Backspace and Delete remove one
// character, Left/Right (with Shift: select)/Home/End move the caret. Return ends a
// single-line edit with onSubmit then onEndEdit (on a multi-line field it ends the
// edit or starts a new line, as lineType says); Escape restores the text editing
// began with and ends the edit. Leaving the field (another element pressed) ends
// the edit too. Keys held down do not repeat.
//
// The text shows through `textComponent`, with the caret and the selection; the
// `placeholder` graphic shows while the text is empty.
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace vx {

class Graphic;
class Text;
class UiDrawList;

enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
inline std::vector<const char*> enumNames(LineType) { return {"SingleLine", "MultiLineSubmit", "MultiLineNewline"}; }

// The phone's on-screen keyboard. The platform sets `hook` to show and hide it; a
// field being edited asks for it on phones (and under --mobile).
namespace TouchScreenKeyboard {
inline std::function<void(bool visible)> hook;
bool visible();
void show(bool visible);
}  // namespace TouchScreenKeyboard

class InputField : public Selectable, public IUpdateSelectedHandler, public ISubmitHandler, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // characters (code points); 0 for none
    bool readOnly = false;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.8f, 1, 0.75f};
    float caretBlinkRate = 0.85f;  // blinks a second; 0 keeps it on
    int caretWidth = 1;
    UEvent<std::string> onValueChanged, onEndEdit, onSubmit;

    template <class V> void fields(V& v) {
        selectableFields(v);
        v("text", text_);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("lineType", lineType);
        v("characterLimit", characterLimit);
        v("readOnly", readOnly);
        v("caretColor", caretColor);
        v("selectionColor", selectionColor);
        v("caretBlinkRate", caretBlinkRate);
        v("caretWidth", caretWidth);
        v("onValueChanged", onValueChanged);
        v("onEndEdit", onEndEdit);
        v("onSubmit", onSubmit);
        v.method("set_text", &InputField::setText);
        v.method("ActivateInputField", &InputField::ActivateInputField);
        v.method("DeactivateInputField", &InputField::DeactivateInputField);
    }

    const std::string& text() const { return text_; }
    // Cut to the character limit; onValueChanged runs when it changes.
    void setText(std::string s);
    void SetTextWithoutNotify(std::string s);
    bool multiLine() const { return lineType != LineType::SingleLine; }
    bool isFocused() const { return focused_; }
    // Selects the field and starts editing.
    void ActivateInputField();
    // Ends editing (onEndEdit); the field stays selected.
    void DeactivateInputField();
    // The caret and the selection's other end, as byte offsets at character starts.
    int caretPosition() const { return (int)caret_; }
    int selectionAnchorPosition() const { return (int)anchor_; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    // Draws `label` (the text component) with the caret and the selection.
    void drawLabel(UiDrawList& ui, const Text& label, Rect rect, const Mat4& toScreen) const;

private:
    void set(std::string s, bool notify);
    void edit();               // this frame's keys and typing
    void insert(const std::string& typed);
    void eraseSelection();
    bool hasSelectionRange() const { return caret_ != anchor_; }
    void refreshLabel();
    void finish(bool submitted);

    std::string text_;
    std::string original_;  // the text when editing began (Escape restores it)
    size_t caret_ = 0, anchor_ = 0;
    bool focused_ = false;
    float blinkStart_ = 0;
    mutable float scroll_ = 0;  // pixels of a long single line scrolled out to the left
};

}  // namespace vx
