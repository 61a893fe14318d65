#pragma once
// The hacking screen: whatever key the player presses types the next character of
// a fixed break-in script after a prompt with the computer's user name. Once the
// eleventh line is through, the door opens. Restart and hint keep still meanwhile,
// since every key is taken.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/touch/usable.h"

namespace vx {

class Door;
class Restart;
class TipButton;

class Hacker : public Component, public Usable {
public:
    // Every key types here, and on a phone that is the E button.
    bool InRange() const override { return enabled(); }

    static constexpr const char* kCode =
        " Start SystemLogin.exe \n Login:Hacker \n Password:****** \n Crypt Internet.Connection \n"
        " Start System.exe \n Start HackingTools.exe \n Start HackMachine.exe \n KillTask GameProtect.exe \n"
        " HackingTools>DisableDoorProtect \n HackingMachine>HackDoor \n Hack \n ";
    static constexpr int kLines = 11;

    Ref<Door> door;
    std::vector<Ref<GameObject>> Txts;  // [0] hidden and [1] shown once in
    Ref<Restart> _RestartButton;
    Ref<TipButton> _TipButton;
    std::string Dir;  // the prompt: the designer's prefix, then the user name and ">"

    int Letter = 0, Line = 1;
    std::string Code = kCode, Cmd;
    bool Blink = false;

    template <class V> void fields(V& v) {
        v("door", door);
        v("Txts", Txts);
        v("_RestartButton", _RestartButton);
        v("_TipButton", _TipButton);
        v("Dir", Dir);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    Seq blink();
    void win();
    // The restart and the hint, their components and their buttons.
    void switchInterface(bool on);
    Ref<Text> txt_;
    bool started_ = false;
};

}  // namespace vx
