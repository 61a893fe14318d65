// The slot control as the keyboard works it.
#include "engine/input/input.h"
#include "game/puzzles/slot.h"

#include "engine/ui/text.h"

#include "tests/game/player/play_world.h"

namespace vx {
namespace {

// Drives two slots by keyboard and reads the results from the texts on screen. A's onChanged event
// calls Next on the SlotCycle of Count, so each change of A also steps the number shown there. The
// keys need a selected slot, and the first arrow press is spent on making that selection. A frame
// follows each tap or Shift+Tab, so the slots have taken the input before a text is read.
struct Slots : test::PlayWorld {
    bool make() {
        return load(R"({"objects": [{"template": "templates/camera"}, {"name": "UI", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}], "children": [
            {"template": "templates/slot_digit", "name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [-150, 0]},
                {"type": "Slot", "onChanged": [{"target": "UI/Count", "component": "SlotCycle", "method": "Next"}]}]},
            {"template": "templates/slot_digit", "name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [150, 0]},
                {"type": "SlotCycle", "symbols": ["", "1", "2"]}]},
            {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}, {"type": "SlotCycle", "text": "UI/Count"}]}]}]})");
    }
    std::string shown(const std::string& slot) const {
        return GameObject::Find("UI")->transform.Find(slot + "/Text")->gameObject->GetComponent<Text>()->text;
    }
    // Counts the changes of A alone: B has no onChanged entry, so its steps leave this number as
    // it was.
    std::string changes() const { return GameObject::Find("UI")->transform.Find("Count")->gameObject->GetComponent<Text>()->text; }
};

TEST_F(Slots, TheSelectedSlotTakesTheUpAndDownKeysAndTabMovesBetweenSlots) {
    ASSERT_TRUE(make());
    frames(2);
    tap(Key::UpArrow);
    frames(1);
    EXPECT_EQ(shown("A"), "0") << "the first key only selects";
    tap(Key::UpArrow);
    frames(1);
    tap(Key::UpArrow);
    frames(1);
    EXPECT_EQ(shown("A"), "2") << "the keys change the slot instead of moving the selection";
    EXPECT_EQ(changes(), "2") << "the lock hears of every change";
    tap(Key::Tab);
    frames(1);
    tap(Key::DownArrow);
    frames(1);
    EXPECT_EQ(shown("B"), "2") << "down from the blank wraps to the last symbol";
    EXPECT_EQ(shown("A"), "2");
    down(Key::LeftShift);
    tap(Key::Tab);
    up(Key::LeftShift);
    frames(1);
    // S works as a second down key. A going from 2 to 1 also proves that Shift+Tab brought the
    // selection back from B.
    tap(Key::S);
    frames(1);
    EXPECT_EQ(shown("A"), "1");
}

}  // namespace
}  // namespace vx
