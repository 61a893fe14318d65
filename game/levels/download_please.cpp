/*
 * Tints a text with one of two colours read from the preferences at start, the first at rest and
 * the second under the pointer, and opens the store link on a click.
 */
#include "game/levels/download_please.h"

#include "engine/io/register.h"
#include "game/levels/outside.h"
#include "game/settings/prefs_x.h"

namespace vx {

void DownloadPlease::Start() {
    txt = GetComponent<Text>();
    Col1 = PlayerPrefsX::GetColor("Col1");
    Col2 = PlayerPrefsX::GetColor("Col2");
    if (txt) {
        txt->color = Col1;
        txt->material = {};
    }
}

void DownloadPlease::OnMe() {
    if (txt) txt->color = Col2;
}

void DownloadPlease::OutOfMe() {
    if (txt) txt->color = Col1;
}

void DownloadPlease::Clicked() { outside::openLink("store"); }

VX_COMPONENT(DownloadPlease)

}  // namespace vx
