/*
 * With Realtime off, the stored size is applied once in Start; with it on, Update reads it again
 * every frame. Both take a usable size from storedSize and hand it to follow, which keeps the
 * effect on only below 1920 wide.
 */
#include "game/settings/quality_set.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/render/image_effects.h"
#include "game/settings/quality_get.h"

namespace vx {

namespace {
constexpr int kFullWidth = 1920, kLargest = 16384;
void storeFull() {
    PlayerPrefs::SetInt("ResWidth", kFullWidth);
    PlayerPrefs::SetInt("ResHeight", 1080);
}
}  // namespace

void QualitySet::storedSize(int& w, int& h) {
    w = PlayerPrefs::GetInt("ResWidth");
    if (w < 0 || w > kLargest) {
        Log::warning("QualitySet: ResWidth " + std::to_string(w) + " is not a render width; using 1920 x 1080");
        // Zero sends a bad width down the path of an absent one, which stores the default pair.
        w = 0;
    }
    if (w == 0) {
        storeFull();
        w = kFullWidth;
    }
    h = PlayerPrefs::GetInt("ResHeight");
    // At full width the height goes unchecked, since follow ignores the size there. A width of
    // 1280 with a stored height of 0 gives 720, which is returned but not stored.
    if (w < kFullWidth && (h < 1 || h > kLargest)) {
        Log::warning("QualitySet: ResHeight " + std::to_string(h) + " is not a render height; using the width's 16:9");
        h = QualityGet::heightFor((float)w);
    }
    // A zero-sized picture is no picture: the smallest the effect draws is 16 x 9.
    w = std::max(w, 16);
    h = std::max(h, 9);
}

void QualitySet::Start() {
    effect = GetComponent<LowResolutionEffect>();
    int w, h;
    storedSize(w, h);
    if (w >= kFullWidth) return;
    if (!effect) {
        Log::warning("QualitySet: no low-resolution effect on " + name());
        return;
    }
    follow(w, h);
    if (!Realtime) setEnabled(false);
}

void QualitySet::Update() {
    if (!Realtime || !effect) return;
    int w, h;
    storedSize(w, h);
    follow(w, h);
}

void QualitySet::follow(int w, int h) {
    if (w >= kFullWidth) {
        effect->setEnabled(false);
        return;
    }
    effect->setEnabled(true);
    effect->setResolution(w, h);
}

VX_COMPONENT(QualitySet)

}  // namespace vx
