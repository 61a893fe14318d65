#include "game/levels/time_travel.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"

namespace vx {

void TimeTravel::Update() {
    const GameObject* p = GameObject::FindWithTag("Player");
    inZone_ = p && glm::length(Vec2(p->transform.position() - transform().position())) < kReach;
    if (text) {
        const std::string key = current_ == max ? "lvl_respawn2" : "lvl_respawn1";
        text->text = localized(key);
    }
    // Restart's own R may ask in the same frame; the engine keeps one load of a frame.
    if (input().GetKeyDown(Key::R)) SceneManager::LoadScene(SceneManager::GetActiveScene().name);
    if (UsePressedOnScreen() || (inZone_ && input().GetKeyDown(Key::E))) Generate();
}

void TimeTravel::Generate() {
    if (current_ >= max || !clone) return;
    GameObject* copy = Instantiate(*clone, vctr);
    copy->SetActive(true);
    ++current_;
}

void TimeTravel::Decrease() {
    if (current_ > 1) --current_;
}

VX_COMPONENT(TimeTravel)

}  // namespace vx
