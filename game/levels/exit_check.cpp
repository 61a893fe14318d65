/*
 * Carries one flag, "exit_used", from a quit to the next visit: Awake reads it, Update and
 * OnApplicationQuit raise it.
 */
#include "game/levels/exit_check.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "game/settings/prefs_x.h"

namespace vx {

void ExitCheck::Awake() {
    if (!PlayerPrefsX::GetBool("exit_used")) return;
    for (auto* g : {oldobj.get(), oldtext.get()})
        if (g) g->SetActive(false);
    for (auto* g : {obj.get(), text.get()})
        if (g) g->SetActive(true);
    // The flag is spent here, and OnApplicationQuit writes only while this component is enabled,
    // so closing the window on the changed visit does not raise it again.
    PlayerPrefsX::SetBool("exit_used", false);
    setEnabled(false);
}

void ExitCheck::Update() {
    const auto& in = input();
    if ((in.GetKey(Key::LeftAlt) || in.GetKey(Key::RightAlt)) && in.GetKey(Key::F4))
        PlayerPrefsX::SetBool("exit_used", true);
}

void ExitCheck::OnApplicationQuit() {
    if (enabled()) PlayerPrefsX::SetBool("exit_used", true);
}

VX_COMPONENT(ExitCheck)

}  // namespace vx
