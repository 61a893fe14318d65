#pragma once
// The tips level: it picks five levels the first time it is visited, and its door
// opens once the hint of each of them has been opened.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace vx {

class Door;

class TipsCheck : public Component {
public:
    static constexpr int kQuestLevels = 5;
    // Hints are asked for in the first levels only.
    static constexpr int kHighestLevel = 87;

    int r = 0;                          // the last number drawn
    std::vector<Ref<GameObject>> Imgs;  // one image per chosen level, with an animator and a child text
    Asset<Sprite> UsedTip;

    template <class V> void fields(V& v) {
        v("Imgs", Imgs);
        v("UsedTip", UsedTip);
    }

    void Start() override;

    // The saved quest: "tip_num_" i, the chosen level number; "tip_used_" i, its hint opened.
    static std::string numKey(int i) { return "tip_num_" + std::to_string(i); }
    static std::string usedKey(int i) { return "tip_used_" + std::to_string(i); }

    // Level numbers a player standing in the scene at `buildIndex` has passed:
    // built normal levels from 1 to kHighestLevel that come before it.
    static std::vector<int> reachable(int buildIndex);

private:
    void choose();
    Ref<Door> _door;
};

}  // namespace vx
