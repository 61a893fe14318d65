#pragma once
// The seasonal snowfall: its object is shown only from December 21 to 31. A
// persistent one is kept once; a later copy removes itself.
#include <functional>

#include "engine/core/engine.h"

namespace vx {

class DateEvent : public Component {
public:
    bool DontDestroy = false;
    template <class V> void fields(V& v) { v("DontDestroy", DontDestroy); }
    void Awake() override;

    struct Day {
        int month = 1;  // 1 to 12
        int day = 1;
    };
    // Today's date; tests set it. Empty: the local calendar.
    static inline std::function<Day()> clock;
    static Day today();
    static bool snowDay(Day d) { return d.month == 12 && d.day > 20; }

private:
    static inline Ref<DateEvent> kept_;
};

}  // namespace vx
