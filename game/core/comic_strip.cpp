#include "game/core/comic_strip.h"

#include "engine/core/register.h"

namespace vx {

void ComicStrip::Start() {
    for (auto& p : panels)
        if (p) p->SetActive(false);
    advance();
}

void ComicStrip::Update() {
    timer_ += Time::unscaledDeltaTime();
    if (input().anyKeyDown() || timer_ >= panelTime) advance();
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
