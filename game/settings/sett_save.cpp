/*
 * Each switch handler stores its flag through write, and show then rebuilds everything from the
 * store, so the paired objects and the camera's effects reflect what was saved. Awake runs the
 * same show for the first display.
 */
#include "game/settings/sett_save.h"

#include "engine/io/register.h"
#include "game/settings/colorize.h"
#include "game/settings/prefs_x.h"

namespace vx {

namespace {
void showPair(const Ref<GameObject>& on, const Ref<GameObject>& off, bool state) {
    if (on) on->SetActive(state);
    if (off) off->SetActive(!state);
}
}  // namespace

void SettSave::Awake() { show(); }

void SettSave::ImgFx(bool on) { write("ImgFx", on); }

void SettSave::write(const char* key, bool on) {
    PlayerPrefsX::SetBool(key, on);
    show();
}

void SettSave::show() {
    Colorize::applyLooks(cam.get());
    showPair(On, Off, PlayerPrefsX::GetBool("Bloom"));
    showPair(fxOn, fxOff, PlayerPrefsX::GetBool("ImgFx"));
    showPair(arcadeOn, arcadeOff, PlayerPrefsX::GetBool("Arcade"));
}

VX_COMPONENT(SettSave)

}  // namespace vx
