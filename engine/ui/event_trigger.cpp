#include "engine/ui/event_trigger.h"

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(EventTrigger)

int EventTrigger::AddListener(EventTriggerType type, std::function<void()> fn) {
    for (auto& t : triggers)
        if (t.eventID == type) return t.callback.AddListener(std::move(fn));
    triggers.push_back({type, {}});
    return triggers.back().callback.AddListener(std::move(fn));
}

void EventTrigger::fire(EventTriggerType type) {
    // A callback may add entries: go by index over the ones there now.
    const size_t n = triggers.size();
    for (size_t i = 0; i < n && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke();
}

}  // namespace vx
