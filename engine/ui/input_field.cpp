/*
 * Edits UTF-8 text held in text_, with caret_ and anchor_ as byte offsets that bound the
 * selection. An edit begins in ActivateInputField, often by way of OnSelect, and while focused_ is
 * set OnUpdateSelected hands the frame's keys to edit(). Typing and deleting both end in set(),
 * which applies the limit, collapses the selection, refreshes the label and notifies; the caller
 * then places the caret. DeactivateInputField closes the edit with onEndEdit. drawLabel works from
 * the same offsets and changes nothing in the field but its scroll.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/io/register.h"
#include "engine/platform/platform.h"
#include "engine/render/font.h"
#include "engine/render/ui_draw.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace vx {

VX_COMPONENT(InputField)

namespace TouchScreenKeyboard {
namespace {
bool g_visible = false;
}
bool visible() { return g_visible; }
void show(bool v) {
    // The flag is shared by all fields, and the hook hears only of changes, not of repeated
    // requests.
    if (v == g_visible) return;
    g_visible = v;
    if (hook) hook(v);
}
}  // namespace TouchScreenKeyboard

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool continuation(char c) { return ((unsigned char)c & 0xC0) == 0x80; }

// Steps back over continuation bytes to a character's first byte: in "aé", which takes 3 bytes,
// offset 3 goes to 1. At 0 it stays there.
size_t prevChar(const std::string& s, size_t i) {
    if (i == 0) return 0;
    do --i;
    while (i > 0 && continuation(s[i]));
    return i;
}

size_t nextChar(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    do ++i;
    while (i < s.size() && continuation(s[i]));
    return i;
}

size_t charCount(const std::string& s) {
    return (size_t)std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); });
}

// The first `n` characters of `s`.
std::string firstChars(const std::string& s, size_t n) {
    size_t i = 0;
    while (n-- > 0 && i < s.size()) i = nextChar(s, i);
    return s.substr(0, i);
}

// Splits the code point into groups of six bits behind a lead byte that tells the length: U+00E9
// becomes C3 A9.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | cp >> 6);
        out += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += (char)(0xE0 | cp >> 12);
        out += (char)(0x80 | (cp >> 6 & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | cp >> 18);
        out += (char)(0x80 | (cp >> 12 & 0x3F));
        out += (char)(0x80 | (cp >> 6 & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
}

float now() { return (float)Engine::current().time.unscaledTime; }

// Takes all four corners because a rotated element can have any of them outermost; the result is
// the upright box around them.
Rect screenBox(const Mat4& m, Rect r) {
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (Vec2 p : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y + r.height)}) {
        const Vec2 s = Vec2(m * Vec4(p, 0, 1));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void InputField::Start() {
    // Text loaded with the scene bypasses set(), so the limit is applied here, without
    // onValueChanged.
    text_ = characterLimit > 0 ? firstChars(text_, (size_t)characterLimit) : text_;
    caret_ = anchor_ = text_.size();
    refreshLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // Hides the keyboard without running onEndEdit.
    if (focused_) TouchScreenKeyboard::show(false);
}

void InputField::setText(std::string s) { set(std::move(s), true); }
void InputField::SetTextWithoutNotify(std::string s) { set(std::move(s), false); }

void InputField::set(std::string s, bool notify) {
    // The cut comes before the comparison: with a limit of 3, setting "abcd" over "abc" counts as
    // no change and notifies nobody.
    if (characterLimit > 0) s = firstChars(s, (size_t)characterLimit);
    if (s == text_) return;
    text_ = std::move(s);
    // The old offset may lie past the end of the new text or inside one of its characters, so it
    // is clamped and then moved back to a character start.
    caret_ = std::min(caret_, text_.size());
    while (caret_ > 0 && caret_ < text_.size() && continuation(text_[caret_])) --caret_;
    anchor_ = caret_;
    refreshLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::refreshLabel() {
    if (Text* t = textComponent.get()) {
        t->text = text_;
        t->editor_ = this;
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

// ---- editing ----

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    EventSystem* es = EventSystem::current();
    // Selecting the field calls OnSelect, which calls back into this method; alreadySelecting() or
    // the selection itself then stops it from selecting again, and the inner call starts the edit.
    // The check of focused_ afterwards keeps the outer call from starting it twice.
    if (es && es->currentSelectedGameObject() != gameObject && !es->alreadySelecting()) {
        es->SetSelectedGameObject(gameObject);  // its OnSelect starts the edit
        if (focused_) return;
    }
    focused_ = true;
    original_ = text_;
    anchor_ = 0;
    caret_ = text_.size();
    blinkStart_ = now();
    if (platform().mobile) TouchScreenKeyboard::show(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a callback that ends the edit again returns at once.
    focused_ = false;
    anchor_ = caret_;
    TouchScreenKeyboard::show(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEventData& e) {
    // This lets a click resume editing on a field that stayed selected after Return or Escape
    // ended its edit.
    if (e.button == PointerButton::Left) ActivateInputField();
}

// Return on a selected field that is not being edited starts editing again.
void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!focused_) return;
    // Tells the event system that the keys are taken, so Return and Escape do not also submit or
    // cancel. A field not being edited leaves them to it.
    e.Use();
    edit();
}

void InputField::edit() {
    const Input& in = Engine::current().input;
    // Restoring the text runs onValueChanged if it differs, then onEndEdit follows; other keys of
    // this frame are dropped.
    if (in.GetKeyDown(Key::Escape)) {
        set(original_, true);
        DeactivateInputField();
        return;
    }
    const bool shift = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
    const size_t lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
    auto moveTo = [&](size_t pos) {
        caret_ = pos;
        if (!shift) anchor_ = pos;
        blinkStart_ = now();
    };
    // Without Shift, an arrow closes a selection at its edge instead of moving by a character:
    // with 2 to 5 selected, Left goes to 2 and Right to 5.
    if (in.GetKeyDown(Key::LeftArrow)) moveTo(hasSelectionRange() && !shift ? lo : prevChar(text_, caret_));
    if (in.GetKeyDown(Key::RightArrow)) moveTo(hasSelectionRange() && !shift ? hi : nextChar(text_, caret_));
    if (in.GetKeyDown(Key::Home)) moveTo(0);
    if (in.GetKeyDown(Key::End)) moveTo(text_.size());
    if (!readOnly) {
        if (in.GetKeyDown(Key::Backspace)) {
            // With nothing selected, the neighbouring character is selected first, so both delete
            // keys share eraseSelection.
            if (!hasSelectionRange()) anchor_ = prevChar(text_, caret_);
            eraseSelection();
        }
        if (in.GetKeyDown(Key::Delete)) {
            if (!hasSelectionRange()) anchor_ = nextChar(text_, caret_);
            eraseSelection();
        }
        if (!in.inputString().empty()) insert(in.inputString());
    }
    // Comes after typing, so characters from the same frame are part of the submitted text.
    if (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::KeypadEnter)) {
        if (lineType == LineType::MultiLineNewline) {
            if (!readOnly) insert("\n");
        } else {
            onSubmit.Invoke(text_);
            DeactivateInputField();
        }
    }
}

void InputField::eraseSelection() {
    const size_t lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
    // Offsets past the cut would be stale, so both ends go to its start: erasing 2 to 5 of
    // "abcdef" leaves "abf" with the caret at 2.
    caret_ = anchor_ = lo;
    blinkStart_ = now();
    if (hi == lo) return;
    std::string s = text_;
    s.erase(lo, hi - lo);
    set(std::move(s), true);
    caret_ = anchor_ = lo;
}

void InputField::insert(const std::string& typed) {
    // Only printable characters; a new line only where the field takes new lines.
    std::string clean;
    for (uint32_t cp : decodeUtf8(typed))
        if ((cp >= 0x20 && cp != 0x7F) || (cp == '\n' && lineType == LineType::MultiLineNewline)) appendUtf8(clean, cp);
    const size_t lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
    if (characterLimit > 0) {
        // Selected characters are about to be replaced and do not count: with a limit of 5 and
        // "llo" selected in "hello", 2 are kept, so typing "abcd" inserts "abc".
        const size_t kept = charCount(text_) - charCount(text_.substr(lo, hi - lo));
        clean = kept >= (size_t)characterLimit ? std::string() : firstChars(clean, (size_t)characterLimit - kept);
    }
    // When nothing can be inserted the selection is left as it was.
    if (clean.empty()) return;
    std::string s = text_;
    s.replace(lo, hi - lo, clean);
    set(std::move(s), true);
    // set() only clamps the old caret, so it is moved here to just after the inserted bytes.
    caret_ = anchor_ = lo + clean.size();
    blinkStart_ = now();
}

// ---- drawing ----

void InputField::drawLabel(UiDrawList& ui, const Text& label, Rect rect, const Mat4& toScreen) const {
    TextStyle st = label.style();
    const std::shared_ptr<Font> font = st.font ? st.font : Font::defaultFont();
    if (!font) return;
    const float lh = font->metrics(Font::clampSize(st.size)).lineHeight * st.lineSpacing;
    // The alignment counts along rows of three, left to right and top to bottom: 5 is the middle
    // row, right column.
    const int col = (int)st.alignment % 3, row = (int)st.alignment / 3;
    const bool editing = focused_ && isActiveAndEnabled();
    auto width = [&](size_t from, size_t to) { return measureText(text_.substr(from, to - from), st).x; };
    auto lineStart = [&](size_t pos) {
        // Searching from pos - 1 keeps a position on a line break with the line it ends: in
        // "ab\ncd", 2 belongs to the line at 0 and 3 starts the next.
        const size_t nl = pos == 0 ? std::string::npos : text_.rfind('\n', pos - 1);
        return nl == std::string::npos ? 0 : nl + 1;
    };
    auto lineEnd = [&](size_t pos) { return std::min(text_.find('\n', pos), text_.size()); };
    auto aligned = [&](float lineWidth) {
        return col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - lineWidth) * 0.5f : rect.x + rect.width - lineWidth;
    };

    // Where line 0 starts: a single line longer than the box scrolls to keep the caret in sight.
    float left0 = 0;
    TextStyle drawn = st;
    Rect box = rect;
    if (!multiLine()) {
        drawn.wrap = false;
        // left0 already holds the horizontal alignment and the scroll, so the text is drawn from
        // the left of its box and only the row is kept.
        drawn.alignment = (TextAnchor)(row * 3);
        const float full = width(0, text_.size());
        if (full <= rect.width) {
            scroll_ = 0;
            left0 = aligned(full);
        } else {
            const float caretX = width(0, caret_);
            // Scrolls no further than the caret needs: in a box 100 wide, a caret at 130 moves a
            // scroll of 0 to 30. The next clamp leaves no gap after the end of the text.
            if (editing) scroll_ = std::clamp(scroll_, caretX - rect.width, caretX);
            scroll_ = std::clamp(scroll_, 0.f, full - rect.width);
            left0 = rect.x - scroll_;
        }
        box = {left0, rect.y, std::max(full, rect.width), rect.height};
    }
    const int lines = 1 + (int)std::count(text_.begin(), text_.end(), '\n');
    const float block = lh * (float)lines;
    // y grows upwards and this is the upper edge of the first line: centred in a height of 100, a
    // block of 40 has its top at 70.
    const float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.y + (rect.height + block) * 0.5f : rect.y + block;
    // A position's place: x on the screen rectangle's axis and its line's bottom.
    auto place = [&](size_t pos) {
        const size_t s = lineStart(pos);
        const int line = (int)std::count(text_.begin(), text_.begin() + (long)s, '\n');
        const float x = multiLine() ? aligned(width(s, lineEnd(s))) : left0;
        return Vec2(x + width(s, pos), top - lh * (float)(line + 1));
    };

    // The clip must be matched by popClip at the end, so a return added between the two has to pop
    // it as well.
    ui.pushClip(screenBox(toScreen, rect));
    if (editing && hasSelectionRange()) {
        // One band per line the selection touches.
        size_t from = std::min(caret_, anchor_);
        const size_t to = std::max(caret_, anchor_);
        while (from < to) {
            const size_t end = std::min(lineEnd(from), to);
            const Vec2 a = place(from), b = place(end);
            ui.rect({a.x, a.y, b.x - a.x, lh}, selectionColor);
            // Skips the line break: selecting 1 to 4 in "ab\ncd" gives the bands 1 to 2 and 3 to
            // 4.
            from = end + 1;
        }
    }
    if (!text_.empty()) ui.text(box, text_, drawn, label.drawColor(), nullptr);
    // The caret shows for the first half of each period, about 0.59 of 1.18 seconds at a rate of
    // 0.85. Resetting blinkStart_ on a move or edit makes it visible at once, and a rate of zero
    // never reaches the division.
    const bool caretOn = caretBlinkRate <= 0 || std::fmod(now() - blinkStart_, 1.f / caretBlinkRate) < 0.5f / caretBlinkRate;
    if (editing && caretOn) {
        const Vec2 c = place(caret_);
        ui.rect({c.x, c.y, (float)std::max(1, caretWidth), lh}, caretColor);
    }
    ui.popClip();
}

}  // namespace vx
