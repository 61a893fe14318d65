#pragma once
// The monitor setting: the engine opens its window there at the next start.
#include "engine/core/engine.h"

namespace vx {

class ChangeMonitor : public Component {
public:
    template <class V> void fields(V& v) { v.method("Change", &ChangeMonitor::Change); }
    void Change(int monitor);
};

}  // namespace vx
