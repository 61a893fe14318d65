#pragma once
#include "engine/core/engine.h"

namespace vx {

// The way into a secret level. An entrance records the find in "secret" (one
// character per secret level) and is gone once found; a passage only leads there.
class SecretLevel : public Component {
public:
    int levelNumber = 1;  // 1 to 10
    std::string levelName;
    bool enterDoor = false;
    std::string current;  // the "secret" string as last read
    template <class V> void fields(V& v) {
        v("levelNumber", levelNumber);
        v("levelName", levelName);
        v("enterDoor", enterDoor);
        v("current", current);
    }
    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    size_t slot() const { return (size_t)(levelNumber - 1); }
    bool slotValid() const { return levelNumber >= 1 && slot() < current.size(); }
    void load();
};

}  // namespace vx
