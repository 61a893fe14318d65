#pragma once
// Something shown on the first visits only: `count` visits (or one, when `count` is 0),
// remembered across runs under the designer's key.
#include "engine/core/engine.h"

namespace vx {

class DisableSeen : public Component {
public:
    std::string key;
    int count = 0;
    template <class V> void fields(V& v) {
        v("key", key);
        v("count", count);
    }
    void OnBecameVisible() override;

private:
    bool counted_ = false;  // this visit has been counted already
};

}  // namespace vx
