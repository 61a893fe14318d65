#pragma once
#include <string>

#include "engine/core/engine.h"

namespace vx {

// A trigger that loads `scene` when something tagged `tag` enters it (anything, when
// `tag` is empty): level exits, and the proof that a scene plays through. The tag of
// the entering collider's object counts, and so does that of its body's object.
class LoadSceneOnTrigger : public Component {
public:
    std::string scene;
    std::string tag;
    template <class V> void fields(V& v) {
        v("scene", scene);
        v("tag", tag);
    }
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace vx
