/*
 * Check starts an asynchronous probe and Update polls for its answer: online hides the object,
 * offline passes the text and key to outside::show. Click writes the code into the text.
 */
#include "game/levels/show_code_button.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/levels/outside.h"

namespace vx {

void ShowCodeButton::Check() {
    if (!gameObject->activeInHierarchy()) {
        Log::info("ShowCodeButton: not checking while hidden");
        return;
    }
    answer_ = outside::desktop().probeOnline();
}

void ShowCodeButton::Update() {
    // The zero wait keeps the frame from blocking, and get() leaves the future invalid, so each
    // answer is handled once.
    if (!answer_.valid() || answer_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (answer_.get()) {
        gameObject->SetActive(false);
        return;
    }
    outside::show(text.get(), key);
}

void ShowCodeButton::Click() {
    if (text) text->text = code;
}

VX_COMPONENT(ShowCodeButton)

}  // namespace vx
