/*
 * Decides once, in Awake, whether its object stays active, using the injected clock or else local
 * time. A persistent instance claims the shared slot first, so a duplicate is destroyed before it
 * reaches the date check.
 */
#include "game/settings/date_event.h"

#include <ctime>

#include "engine/io/register.h"
#include "engine/render/particle_system.h"
#include "game/settings/theme_colors.h"

namespace vx {

DateEvent::Day DateEvent::today() {
    if (clock) return clock();
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_mon counts from 0, while Day counts months from 1.
    return {tm.tm_mon + 1, tm.tm_mday};
}

void DateEvent::Awake() {
    if (DontDestroy) {
        if (kept_ && kept_.get() != this) {
            Destroy(gameObject);
            return;
        }
        kept_ = this;
        DontDestroyOnLoad(gameObject);
    }
    if (!snowDay(today())) {
        gameObject->SetActive(false);
        return;
    }
    if (name() == "Snow")
        if (auto* snow = GetComponent<ParticleSystem>()) snow->startColor = Theme::saved("Col1");
}

VX_COMPONENT(DateEvent)

}  // namespace vx
