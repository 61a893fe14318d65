#include "game/devices/programmer.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/ui/event_system.h"
#include "game/core/ui_manager.h"
#include "game/devices/command_line.h"
#include "game/devices/executor.h"
#include "game/levels/platform_mover.h"

namespace vx {

void Programmer::Start() {
    for (const Ref<PlatformMover>& m : Platforms)
        if (m) {
            m->setEnabled(false);
            m->restartAtFirst();
        }
    txt = GetComponent<InputField>();
    if (ErrorText) ErrorText->gameObject->SetActive(false);
    run_ = StartCoroutine(Running(Commands));
}

// Typing a command is not a restart or a hint: the level's keys wait while the
// field has the keyboard. A level's keys leave the interface alone, so Tab here is
// the keyboard's way between the list and the run button (Return presses it).
void Programmer::Update() {
    if (txt && RunButton && Engine::current().input.GetKeyDown(Key::Tab)) {
        EventSystem* es = EventSystem::current();
        const bool onList = es && es->currentSelectedGameObject() == txt->gameObject;
        onList ? RunButton->Select() : txt->Select();
    }
    const bool typing = txt && txt->isFocused();
    if (typing == typing_) return;
    typing_ = typing;
    UIManager::UIKeyboardEnabled = !typing;
}

void Programmer::OnDestroy() {
    if (typing_) UIManager::UIKeyboardEnabled = true;
}

void Programmer::Read() {
    if (!txt) return;
    Commands = CommandLine::split(txt->text());
    read_ = true;
}

void Programmer::Run() {
    if (!read_ && Commands.empty()) return;
    StopCoroutine(run_);
    if (Exe) Exe->Stop();
    run_ = StartCoroutine(Running(Commands));
}

// The lines are a copy: a read while the run goes on changes the next run only.
Seq Programmer::Running(std::vector<std::string> lines) {
    if (Player) {
        Player->transform.setPosition({kStart.x, kStart.y, Player->transform.position().z});
        // Every run the same: a fall of the last one does not carry into this one.
        if (auto* rb = Player->GetComponent<Rigidbody2D>()) rb->setVelocity({0, 0});
    }
    for (const Ref<PlatformMover>& m : Platforms)
        if (m) {
            Log::info("worl");
            m->setEnabled(true);
            m->restartAtFirst();
        }
    for (const std::string& line : lines) {
        const CommandLine c = CommandLine::read(line);
        force = c.force;
        Log::info(line + "(" + std::to_string(force) + ")");
        if (!c.error.empty()) {
            showError(c.error);
            continue;
        }
        if (!Exe) continue;
        Exe->Command = c.command;
        Exe->Force = c.force;
        Exe->setEnabled(true);
        co_await waitWhile([this] { return Exe && Exe->enabled(); });
    }
}

void Programmer::showError(const std::string& message) {
    if (!ErrorText) return;
    ErrorText->text = message;
    StartCoroutine(Error());
}

// Up until a key goes down (a touch counts: a phone has no other), after a second
// in which a key still held from typing does not count.
Seq Programmer::Error() {
    Log::info("eRROr!");
    if (txt && txt->textComponent) txt->textComponent->setEnabled(false);
    if (ErrorText) ErrorText->gameObject->SetActive(true);
    co_await wait(1);
    co_await waitUntil([] { return Engine::current().input.anyKeyDown(); });
    if (txt && txt->textComponent) txt->textComponent->setEnabled(true);
    if (ErrorText) ErrorText->gameObject->SetActive(false);
    Log::info("eRROr!");
}

VX_COMPONENT(Programmer)

}  // namespace vx
