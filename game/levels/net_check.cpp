/*
 * Probes the connection on entering and sets up the level by the answer. The probe runs as a
 * future that a coroutine polls, so frames go on meanwhile. With button false the probe is skipped
 * and only the delayed prompt follows.
 */
#include "game/levels/net_check.h"

#include "engine/io/register.h"
#include "game/levels/outside.h"

namespace vx {

void setActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

void NetCheck::Start() {
    // Which kind of link the computer uses is not asked: the level shows the wireless one.
    if (img) img->sprite = Wifi;
    StartCoroutine(check());
}

Seq NetCheck::check() {
    if (button) {
        answer_ = outside::desktop().probeOnline();
        // The zero timeout only asks whether the answer is there, so get() below does not block.
        co_await waitUntil([this] { return answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        const bool online = answer_.get();
        setActive(Dino.get(), !online);
        setActive(_text.get(), !online);
        if (online) {
            if (txt) txt->text = "Nothing happened";
            setActive(img ? img->gameObject : nullptr, true);
            setActive(Wall.get(), true);
            setActive(Man.get(), true);
        } else {
            for (GameObject* g : {img ? img->gameObject : nullptr, forbidden.get(), Wall.get(), Man.get()}) setActive(g, false);
            // "Check!" is still written two seconds later, but the disabled text does not show it.
            if (txt) txt->setEnabled(false);
        }
        button = false;
    }
    co_await wait(2);
    button = true;
    if (txt) txt->text = "Check!";
}

VX_COMPONENT(NetCheck)

}  // namespace vx
