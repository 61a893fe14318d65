/*
 * Start shows one map at random, and Update raises the object once a jump has been made. Each jump
 * starts a speedUp coroutine of its own, and all of them add to the shared `speed`. Reaching the
 * destination's height sets that to 0.
 */
#include "game/levels/higher_generate.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/ui/text.h"

namespace vx {

void HigherGenerate::Start() {
    if (maps.empty()) {
        Log::warning("HigherGenerate: no maps to choose from on " + name());
        return;
    }
    const int i = Engine::current().random.rangeExclusive(0, (int)maps.size());
    if (maps[(size_t)i]) maps[(size_t)i]->SetActive(true);
}

// With no destination the lift counts as below for good, so it does not stop.
bool HigherGenerate::below() const { return !destination || transform().position().y < destination->transform.position().y; }

void HigherGenerate::Update() {
    if (_jump) transform().Translate({0, speed * Time::deltaTime(), 0}, true);
    if (!below()) speed = 0;
    const Input& in = input();
    const bool touched = in.touchCount() > 0 && in.touches()[0].phase == TouchPhase::Began;
    if (in.GetButtonDown("Jump") || in.GetKeyDown(Key::Space) || touched) {
        _jump = true;
        if (_text) _text->gameObject->SetActive(false);
        StartCoroutine(speedUp());
    }
}

// Adds 0.5 every quarter second: from 1.5, one jump reaches 3.5 in four steps, or one second.
// Jumps made meanwhile run side by side and get there sooner.
Seq HigherGenerate::speedUp() {
    for (;;) {
        co_await wait(0.25f);
        if (speed >= kTopSpeed || !below()) co_return;
        speed = std::min(speed + 0.5f, kTopSpeed);
    }
}

VX_COMPONENT(HigherGenerate)

}  // namespace vx
