#pragma once
// A level in two layers, one shown at a time; the level starts in the first.
#include <vector>

#include "engine/core/engine.h"

namespace vx {

class Dimension : public Component {
public:
    void Awake() override;
    void SwitchDimension();
    bool currentDimension() const { return _currentDimension; }

    template <class V> void fields(V& v) {
        v("_dimensions", _dimensions);
        v.method("SwitchDimension", &Dimension::SwitchDimension);
    }

protected:
    std::vector<Ref<GameObject>> _dimensions;  // two
    bool _currentDimension = false;
};

}  // namespace vx
