/*
 * Types a fixed script into Cmd, at most one character a frame, while Update draws Cmd with a
 * blinking cursor. The restart and the hint stay off as long as the component is enabled; win
 * opens the door and disables the component, and OnDisable then gives them back.
 */
#include "game/devices/hacker.h"

#include "engine/io/register.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "game/devices/tv.h"
#include "game/levels/restart.h"
#include "game/levels/tip_button.h"
#include "game/puzzles/door.h"
#include "game/touch/interact_button.h"

namespace vx {

namespace {
void switchButton(Component* c, bool on) {
    if (!c) return;
    c->setEnabled(on);
    if (auto* b = c->GetComponent<Button>()) b->setEnabled(on);
}
}  // namespace

void Hacker::switchInterface(bool on) {
    switchButton(_RestartButton.get(), on);
    if (!_TipButton) return;
    _TipButton->setEnabled(on);
    if (Transform* t = _TipButton->transform().Find("TipButton")) switchButton(t->gameObject->GetComponent<Button>(), on);
}

// The designer's references are not resolved before the start-up step; from then
// on the switch follows the enabling.
void Hacker::OnEnable() {
    if (started_) switchInterface(false);
}
void Hacker::OnDisable() { switchInterface(true); }

void Hacker::Start() {
    started_ = true;
    switchInterface(false);
    txt_ = GetComponent<Text>();
    Dir += platform().userName() + ">";
    if (txt_) txt_->text = Dir;
    // The leading space stands for Code[0], which is never typed: Letter starts at 0, so the first
    // key adds Code[1].
    Cmd = " " + Dir;
    StartCoroutine(blink());
}

Seq Hacker::blink() {
    for (;;) {
        co_await wait(0.5);
        Blink = !Blink;
    }
}

void Hacker::Update() {
    // A key pressed while either of these mouse buttons is held types nothing.
    const bool key = input().anyKeyDown() && !input().GetMouseButton(0) && !input().GetMouseButton(1);
    if ((key || Usable::UsePressedOnScreen()) && Letter + 1 < (int)Code.size()) {
        Cmd += Code[Letter + 1];
        ++Letter;
        // Letter has already advanced, so this looks at the character before the one just typed,
        // and the prompt lands after the space that follows a line break. Ten breaks take Line
        // from 1 to 11, and the eleventh wins. The script's final space is needed for that:
        // without it the last break would never be looked at.
        if (Code[Letter - 1] == '\n') {
            if (Line == kLines) {
                win();
                return;
            }
            ++Line;
            Cmd += Dir;
        }
    }
    if (txt_) txt_->text = Cmd + (Blink ? "_" : "");
}

void Hacker::win() {
    if (door) door->Open();
    if (TV* tv = FindObjectOfType<TV>()) {
        tv->UnUse();
        Object::Destroy(tv);
    }
    if (Txts.size() > 0 && Txts[0]) Txts[0]->SetActive(false);
    if (Txts.size() > 1 && Txts[1]) Txts[1]->SetActive(true);
    if (txt_) txt_->setEnabled(false);
    setEnabled(false);
}

VX_COMPONENT(Hacker)

}  // namespace vx
