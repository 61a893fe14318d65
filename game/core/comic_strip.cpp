#include "game/core/comic_strip.h"

#include "engine/input/input.h"
#include "engine/io/register.h"

namespace vx {

void ComicStrip::Start() {
    for (auto& p : panels)
        if (p) p->SetActive(false);
    advance();
}

void ComicStrip::Update() {
    timer_ += Engine::current().time.unscaledDeltaTime;
    // Frame times do not add up to a panel's time exactly; without the allowance
    // every panel would stand one frame longer than it says.
    if (input().anyKeyDown() || timer_ >= panelTime - 1e-6) advance();
}

void ComicStrip::advance() {
    timer_ = 0;
    if (shown_ < (int)panels.size()) {
        if (auto& p = panels[(size_t)shown_]) p->SetActive(true);
        ++shown_;
    } else if (!leaving_) {
        leaving_ = true;
        SceneManager::LoadScene(nextScene);
    }
}

VX_COMPONENT(ComicStrip)

}  // namespace vx
