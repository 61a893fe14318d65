/*
 * Calls registered handlers as the song reaches the events of their tracks. Each frame Update
 * turns the song clock into a sample position, and a cursor per track remembers the next event
 * due, so a slow frame catches up in order.
 */
#include "game/minigames/choreography_player.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/io/register.h"

namespace vx {

void ChoreographyPlayer::Awake() {
    if (!claimInstance()) {
        Object::Destroy(this);
        return;
    }
    source_ = GetComponent<AudioSource>();
    if (!source_) Log::warning("ChoreographyPlayer on " + gameObject->name + ": no song source beside it; nobody is called");
    if (!choreography) choreography = std::make_shared<Choreography>();
}

void ChoreographyPlayer::Register(const std::string& track, Component& owner, Handler handler) {
    // The raw address is kept beside the Ref so that Unregister can match by identity, without
    // asking whether the owner is still alive.
    listeners_.push_back({track, Ref<Component>(&owner), &owner, std::move(handler)});
}

void ChoreographyPlayer::Unregister(const Component& owner) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.key == &owner; });
}

void ChoreographyPlayer::Update() {
    if (!source_) return;
    const long heard = clock_.sample(*source_);
    // A positive delay makes events late: 0.5 s at 22050 samples per second holds them back by
    // 11025 samples.
    const long now = heard - std::lround((double)eventDelay * choreography->sampleRate);
    for (const auto& [name, events] : choreography->tracks) {
        size_t& next = next_[name];
        // With events at 0, 5088 and 10176 and now at 6000, the first two fire and the cursor
        // stops at 2.
        for (; next < events.size() && clock_.started() && events[next] <= now; ++next) {
            // A handler may register or unregister others: walk a copy.
            const auto listeners = listeners_;
            for (const Listener& l : listeners)
                if (l.track == name && l.owner) l.handler(events[next]);
        }
    }
}

VX_COMPONENT(ChoreographyPlayer)

}  // namespace vx
