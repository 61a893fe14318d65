#pragma once
// A door that lies: the right code makes it look shut and lets the player through;
// any other code makes it look open and blocks.
#include <vector>

#include "engine/core/engine.h"

namespace vx {

class BoxCollider2D;
class Door;

class Illusion : public Component {
public:
    bool opened = false;  // passable

    void Start() override;
    void Check();
    void Open();
    void Close();

    template <class V> void fields(V& v) {
        v("combos", combos);
        v.method("Check", &Illusion::Check);
    }

protected:
    std::vector<Ref<GameObject>> combos;  // three slots, each with a child text

private:
    Ref<BoxCollider2D> box_;
    Ref<Door> door_;
};

}  // namespace vx
