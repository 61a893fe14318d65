// The controls as a player uses them: buttons wired in scene data, typing into an
// input field, dragging a slider by touch, toggles, dropdowns, and what they draw.
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_world.h"

using namespace vx;
using namespace vx::test;

namespace {

// With the anchors on opposite corners of the parent and no extra size, the child fills its parent
// exactly. The controls below use it for children that must cover the whole box.
const std::string kStretch = R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
// A root object outside the canvas that bindings can call.
const std::string kSink = R"({"name": "Sink", "components": [{"type": "UiProbe"}]})";

// Splices the sink in front of the canvas as another root object. It cuts at the first '[', which
// in canvasScene's output opens the "objects" list, so nothing with a bracket may come before that
// list. The closing brackets are those of the canvas JSON.
std::string withSink(const std::string& canvasJson) {
    return R"({"objects": [)" + kSink + "," + canvasJson.substr(canvasJson.find('[') + 1);
}

// The third binding names a method the probe lacks: it must only log, since the fourth still has
// to run and hide the panel. That fourth binding names no component, so SetActive is called on the
// object itself.
TEST_F(UiWorld, AButtonRunsItsSceneBindingsThenItsCodeListeners) {
    load(withSink(canvasScene(R"({"name": "Go", "components": [)" + box(100, 100, 200, 80) + R"(, {"type": "Image"},
        {"type": "Button", "onClick": [
          {"target": "Sink", "component": "UiProbe", "method": "Poke"},
          {"target": "Sink", "component": "UiProbe", "method": "PokeWith", "arg": 7},
          {"target": "Sink", "component": "UiProbe", "method": "NoSuchMethod"},
          {"target": "Canvas/Panel", "method": "SetActive", "arg": false}]}]},
      {"name": "Panel", "components": [)" + box(600, 100, 100, 100) + "]}")));
    // Writes to the same notes as the probe, so a single comparison checks that the code listener
    // runs after the scene bindings.
    find<Button>("Go")->onClick.AddListener([] { uiNotes().push_back("code"); });
    frame();
    tap({150, 140});
    EXPECT_EQ(notes(), (Notes{"Sink:Poke", "Sink:Poke7", "code"}));
    EXPECT_TRUE(log.contains("UiProbe has no method NoSuchMethod"));
    EXPECT_FALSE(GameObject::Find("Canvas")->transform.Find("Panel")->gameObject->activeSelf());

    // Removes only what AddListener added; the bindings from the scene data still answer the next
    // tap.
    find<Button>("Go")->onClick.RemoveAllListeners();
    tap({150, 140});
    EXPECT_EQ(notes(), (Notes{"Sink:Poke", "Sink:Poke7"}));
}

// What the field's listeners heard. A base of its own, so it outlives the world:
// tearing the world down ends a running edit, which still reports to `ended`.
struct FieldNotes {
    std::vector<std::string> changed, ended;
};

// Bases are destroyed in reverse order, so FieldNotes has to stay in front of UiWorld. If the
// vectors were members of FieldWorld itself, they would be gone before the world's teardown
// reports the last edit.
struct FieldWorld : FieldNotes, UiWorld {
    InputField* field = nullptr;
    FieldWorld() {
        // The field covers x 100 to 500 and y 300 to 350, so the taps at (300, 325) land in its
        // middle. The onSubmit binding gives no argument: Say receives the submitted text instead.
        load(withSink(canvasScene(R"({"name": "Field", "components": [)" + box(100, 300, 400, 50) + R"(, {"type": "Image"},
            {"type": "InputField", "textComponent": "Canvas/Field/Text", "placeholder": "Canvas/Field/Placeholder",
             "onSubmit": [{"target": "Sink", "component": "UiProbe", "method": "Say"}]}],
          "children": [
            {"name": "Text", "components": [)" + kStretch + R"(, {"type": "Text", "fontSize": 24}]},
            {"name": "Placeholder", "components": [)" + kStretch + R"(, {"type": "Text", "text": "Имя..."}]}]})")));
        field = find<InputField>("Field");
        field->onValueChanged.AddListener([this](std::string s) { changed.push_back(s); });
        field->onEndEdit.AddListener([this](std::string s) { ended.push_back(s); });
        frame();
    }
    Text* label() { return find<Text>("Text"); }
    // Looked up by the base type, as the tests only ask whether it is enabled, which is how the
    // field shows or hides it.
    Graphic* placeholder() { return find<Graphic>("Placeholder"); }
};

TEST_F(FieldWorld, TakesTypedCyrillicAndSubmitsOnReturn) {
    EXPECT_TRUE(placeholder()->enabled());
    tap({300, 325});
    ASSERT_TRUE(field->isFocused());
    type("Привет");
    EXPECT_EQ(field->text(), "Привет");
    EXPECT_EQ(label()->text, "Привет");
    EXPECT_FALSE(placeholder()->enabled());
    key(Key::Backspace);  // one letter, two bytes
    EXPECT_EQ(field->text(), "Приве");
    type("т");
    key(Key::Return);
    EXPECT_EQ(notes(), (Notes{"Sink:Привет"}));
    // One report for each edit, not for each letter: six letters arriving in one frame make a
    // single entry.
    EXPECT_EQ(changed, (std::vector<std::string>{"Привет", "Приве", "Привет"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Привет"}));
    EXPECT_FALSE(field->isFocused());
    type("ещё");  // not editing: typing goes nowhere
    EXPECT_EQ(field->text(), "Привет");
}

TEST_F(FieldWorld, EditingKeysAndEscape) {
    field->setText("Привет");
    changed.clear();
    tap({300, 325});
    // Editing starts with everything selected: typing replaces it.
    EXPECT_EQ(field->selectionAnchorPosition(), 0);
    // Positions count bytes, not letters: six Cyrillic letters of two bytes each put the caret at
    // 12.
    EXPECT_EQ(field->caretPosition(), (int)std::string("Привет").size());
    type("Да");
    EXPECT_EQ(field->text(), "Да");
    // The arrow steps over a whole letter, two bytes here, so the next one typed lands between the
    // two letters already there.
    key(Key::LeftArrow);
    type("н");
    EXPECT_EQ(field->text(), "Дна");
    key(Key::Home);
    key(Key::Delete);
    EXPECT_EQ(field->text(), "на");
    type("a\tb\nc");  // control characters and, on one line, new lines are dropped
    EXPECT_EQ(field->text(), "abcна");
    key(Key::Escape);  // back to the text editing began with
    EXPECT_EQ(field->text(), "Привет");
    EXPECT_FALSE(field->isFocused());
    // The end of the edit reports the restored text, not the one that was abandoned.
    EXPECT_EQ(ended, (std::vector<std::string>{"Привет"}));
    EXPECT_TRUE(notes().empty());  // no submit
}

TEST_F(FieldWorld, MultiLineFieldsTakeNewLinesOrSubmitAsTheirLineTypeSays) {
    field->lineType = LineType::MultiLineNewline;
    tap({300, 325});
    type("первая");
    // With this line type Return adds a line break and the edit goes on, so the break in the
    // expected text after the first word comes from this key.
    key(Key::Return);
    type("вторая\nтретья");
    EXPECT_EQ(field->text(), "первая\nвторая\nтретья");
    EXPECT_TRUE(field->isFocused());
    key(Key::Escape);

    field->lineType = LineType::MultiLineSubmit;
    tap({300, 325});
    type("раз\nдва");  // its lines break only by wrapping; Return submits
    key(Key::Return);
    // The break inside the typed text is dropped and its two halves join; only the Return key ends
    // the edit.
    EXPECT_EQ(field->text(), "раздва");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(notes(), (Notes{"Sink:раздва"}));
}

// Four Cyrillic letters take eight bytes, so a limit counted in bytes would stop after two. Text
// that is too long is cut to its first letters rather than refused, whether typed or set from
// code.
TEST_F(FieldWorld, TheCharacterLimitCountsLetters) {
    field->characterLimit = 4;
    tap({300, 325});
    type("Привет");
    EXPECT_EQ(field->text(), "Прив");
    type("ы");
    EXPECT_EQ(field->text(), "Прив");
    field->setText("абвгдеж");
    EXPECT_EQ(field->text(), "абвг");
}

TEST_F(FieldWorld, ReturnAgainEditsAgainAndPhonesGetTheKeyboard) {
    std::vector<bool> keyboard;
    // The hook is shared by the whole program and refers to a local vector, so it must be cleared
    // before this test returns. An ASSERT that left the test early would skip that.
    TouchScreenKeyboard::hook = [&](bool on) { keyboard.push_back(on); };
    platform().mobile = true;
    tap({300, 325});
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    type("да");
    key(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), field->gameObject);
    key(Key::Return);  // the field is still selected: editing starts again
    EXPECT_TRUE(field->isFocused());
    tap({900, 650});  // pressing elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    // The second edit changed nothing, yet its end is reported too.
    EXPECT_EQ(ended, (std::vector<std::string>{"да", "да"}));
    // On and off for the first edit, then on and off for the one begun with Return.
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false, true, false}));
    TouchScreenKeyboard::hook = nullptr;
}

// The slider runs from x 100 to 500 for values 0 to 10, so 40 pixels make one unit. The slider
// moves the fill and the handle through their anchors, which is why the scene gives them sizes
// only.
struct SliderWorld : UiWorld {
    Slider* slider = nullptr;
    std::vector<float> values;
    SliderWorld() {
        load(canvasScene(R"({"name": "Slider", "components": [)" + box(100, 300, 400, 40) + R"(,
            {"type": "Slider", "maxValue": 10, "fillRect": "Canvas/Slider/Fill Area/Fill",
             "handleRect": "Canvas/Slider/Handle Area/Handle"}],
          "children": [
            {"name": "Background", "components": [)" + kStretch + R"(, {"type": "Image"}]},
            {"name": "Fill Area", "components": [)" + kStretch + R"(], "children": [
              {"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image"}]}]},
            {"name": "Handle Area", "components": [)" + kStretch + R"(], "children": [
              {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [20, 0]}, {"type": "Image"}]}]}]})"));
        slider = find<Slider>("Slider");
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        frame();
    }
    RectTransform* handle() { return find<RectTransform>("Handle"); }
};

TEST_F(SliderWorld, FollowsADraggingFingerEvenOffTheSlider) {
    EXPECT_EQ(slider->value(), 0);
    touchDown(5, {200, 320});  // a quarter along: the value jumps there
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // (400 - 100) / 400 of the way along is 0.75, which gives 7.5. Further right, at 900, the
    // value stops at the maximum.
    touchMove(5, {400, 320});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    touchMove(5, {900, 320});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    touchDown(6, {150, 320});  // a second finger on the slider does not take it over
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Only x counts on a horizontal slider: 300 is halfway along, whatever the height.
    touchMove(5, {300, 600});  // far above the slider
    EXPECT_FLOAT_EQ(slider->value(), 5);
    touchUp(5, {300, 600});
    touchUp(6, {150, 320});
    // The second finger's press and release added no entry.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10, 5}));
    EXPECT_FLOAT_EQ(find<RectTransform>("Fill")->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(handle()->anchorMin.x, 0.5f);
    frame();
    // The handle is 20 wide and centred on x 300, so its left edge is at 290.
    EXPECT_NEAR(handle()->screenRect().x, 290, 0.01);

    // Grabbed by the handle off its middle, it does not jump.
    values.clear();
    // The handle covers 290 to 310, so this press is 5 pixels right of its middle. The drag keeps
    // that offset: 405 - 5 = 400, which is 7.5.
    touchDown(7, {305, 320});
    EXPECT_FLOAT_EQ(slider->value(), 5);
    touchMove(7, {405, 320});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    touchUp(7, {405, 320});
    EXPECT_EQ(values, (std::vector<float>{7.5f}));
}

TEST_F(SliderWorld, WholeNumbersRangesAndDirections) {
    slider->wholeNumbers = true;
    // 133 of 400 pixels is 3.325, rounded to 3. Measured from the right end the same point is
    // 6.675, rounded to 7.
    tap({233, 320});
    EXPECT_EQ(slider->value(), 3);
    slider->direction = SliderDirection::RightToLeft;
    tap({233, 320});
    EXPECT_EQ(slider->value(), 7);
    slider->setValue(-4);
    EXPECT_EQ(slider->value(), 0);
    // Comparisons with NaN are false, so a plain range check could let it through; the value has
    // to stay a number.
    slider->setValue(NAN);
    EXPECT_EQ(slider->value(), 0);
    slider->interactable = false;
    // Counted from the right this point is 1.25, which would round to 1, so a value still at 0
    // shows that the press was ignored.
    tap({450, 320});
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(UiWorld, ATogglesClickFlipsItAndShowsItsCheckMark) {
    load(canvasScene(R"({"name": "Sound", "components": [)" + box(100, 100, 40, 40) + R"(, {"type": "Image"},
        {"type": "Toggle", "isOn": true, "graphic": "Canvas/Sound/Check", "colors": {"fadeDuration": 0}}],
      "children": [{"name": "Check", "components": [)" + kStretch + R"(, {"type": "Image"}]}]})"));
    auto* t = find<Toggle>("Sound");
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    frame();
    tap({120, 120});
    EXPECT_FALSE(t->isOn());
    // The check mark is hidden through its tint. With no fade time the alpha can be read right
    // after the tap.
    EXPECT_EQ(find<Image>("Check")->tint().a, 0);
    tap({120, 120});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(find<Image>("Check")->tint().a, 1);
    // Must not reach the listener: the list below holds the two taps only.
    t->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

struct DropdownWorld : UiWorld {
    Dropdown* dd = nullptr;
    std::vector<int> chosen;
    // A separate step rather than a constructor, since each test brings its own options and
    // starting value. The listener is added after loading, so `chosen` holds only later changes.
    void make(const std::string& options, int value) {
        load(canvasScene(R"({"name": "Res", "components": [)" + box(100, 500, 300, 40) + R"(, {"type": "Image"},
            {"type": "Dropdown", "captionText": "Canvas/Res/Label", "value": )" + std::to_string(value) +
                         R"(, "options": [)" + options + R"(]}],
          "children": [{"name": "Label", "components": [)" + kStretch + R"(, {"type": "Text"}]}]})"));
        dd = find<Dropdown>("Res");
        dd->onValueChanged.AddListener([this](int v) { chosen.push_back(v); });
        frame();
    }
};

TEST_F(DropdownWorld, ChoosesFromItsListAndClosesOnAClickElsewhere) {
    make(R"({"text": "640x480"}, {"text": "1280x720"}, {"text": "1920x1080"})", 1);
    EXPECT_EQ(find<Text>("Label")->text, "1280x720");
    tap({250, 520});
    ASSERT_TRUE(dd->expanded());
    EXPECT_EQ(dd->shownCount(), 3);
    // The options lie below y 500, at 460 to 500, 420 to 460 and 380 to 420, so 400 is the middle
    // of the third.
    tap({250, 400});  // the third option: the list hangs below the dropdown, 40 pixels an option
    EXPECT_FALSE(dd->expanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(find<Text>("Label")->text, "1920x1080");
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    // The dropdown counts as closed at once, but the list object is looked for only after another
    // frame.
    frame();
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);

    tap({250, 520});
    // A press outside the list closes it without choosing, so the value and the number of reports
    // stay as they were.
    tap({1000, 100});
    EXPECT_FALSE(dd->expanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(DropdownWorld, ALongListScrollsByWheelAndByDrag) {
    std::string options;
    for (int i = 0; i < 30; ++i) options += (i ? ", " : "") + std::string(R"({"text": "Mode )") + std::to_string(i) + "\"}";
    make(options, 20);
    tap({250, 520});
    ASSERT_TRUE(dd->expanded());
    // 500 / 40 is 12.5, and only whole options are shown. Half of the 12 go before the chosen one:
    // 20 - 6 = 14.
    EXPECT_EQ(dd->shownCount(), 12);  // 500 pixels below the dropdown
    EXPECT_EQ(dd->firstShown(), 14);  // the chosen one in the middle
    // The mouse is moved over the list first, then one wheel step down moves it by one option.
    frame([](Input& in) {
        in.mouseMove({250, 300});
        in.scroll({0, -1});
    });
    EXPECT_EQ(dd->firstShown(), 15);
    // Dragging up 100 pixels brings two more options up; the pressed option is not chosen.
    touchDown(1, {250, 300});
    // 100 / 40 is 2.5, of which two whole options count: 15 + 2 = 17.
    touchMove(1, {250, 400});
    touchUp(1, {250, 400});
    EXPECT_EQ(dd->firstShown(), 17);
    EXPECT_TRUE(dd->expanded());
    EXPECT_TRUE(chosen.empty());
    // With option 17 on top at 460 to 500, y 440 falls on option 18.
    tap({250, 440});  // the second option shown
    EXPECT_EQ(dd->value(), 18);
}

TEST_F(UiWorld, AFilledImageDrawsItsPartOfTheSprite) {
    load(canvasScene(R"({"name": "Bar", "components": [)" + box(0, 0, 200, 20) +
                     R"(, {"type": "Image", "sprite": "Sprites/UI/white", "imageType": "Filled", "fillAmount": 0.25}]})"));
    frame();
    // The count covers the whole frame, so the scene holds nothing else that draws. An empty fill
    // must give no quad at all, not one of zero width.
    EXPECT_EQ(engine.system<RenderSystem>()->stats().quads, 1);
    find<Image>("Bar")->fillAmount = 0;
    frame();
    EXPECT_EQ(engine.system<RenderSystem>()->stats().quads, 0);
}

TEST_F(UiWorld, TextDrawsWithItsOutline) {
    load(canvasScene(R"({"name": "Title", "components": [)" + box(0, 600, 400, 100) +
                     R"(, {"type": "Text", "text": "Vexmoor", "fontSize": 32}, {"type": "Outline", "enabled": false}]})"));
    auto quads = [&] {
        frame();
        return engine.system<RenderSystem>()->stats().quads;
    };
    const int plain = quads();
    // An ASSERT, because the outline check below multiplies this number.
    ASSERT_EQ(plain, 7);  // a quad a letter
    find<Outline>("Title")->setEnabled(true);
    // Each letter is drawn five times, itself and four outline copies: 35 quads. Without the text
    // the outline has nothing to copy, so the last count is 0.
    EXPECT_EQ(quads(), 5 * plain);
    find<Text>("Title")->setEnabled(false);
    EXPECT_EQ(quads(), 0);
}

TEST_F(FieldWorld, DrawsTheSelectionAndTheCaretWhileEditing) {
    // Keeps the caret steady; a blinking one would make the quad count depend on when the frame
    // falls.
    field->caretBlinkRate = 0;
    // Setting a text also hides the placeholder, whose letters would otherwise be counted.
    field->setText("ab");
    auto quads = [&] {
        frame();
        return engine.system<RenderSystem>()->stats().quads;
    };
    const int idle = quads();  // the box and two letters
    EXPECT_EQ(idle, 3);
    tap({300, 325});
    EXPECT_EQ(quads(), idle + 2);  // the selection (all of it) and the caret
    // Moving the caret drops the selection, so only the caret's quad remains on top of the idle
    // count.
    key(Key::End);
    EXPECT_EQ(quads(), idle + 1);
}

}  // namespace
