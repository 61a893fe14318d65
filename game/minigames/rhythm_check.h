#pragma once
// The dance's check zone: the arrows inside it, and the judge of each direction
// pressed while any is there (W/S/A/D, the arrow keys, or the phone's dance buttons).
#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace vx {

class RhythmArrow;

enum class Arrow { Up = 0, Down = 1, Left = 2, Right = 3 };
inline std::array<const char*, 4> enumNames(Arrow) { return {"Up", "Down", "Left", "Right"}; }

// One kind of arrow: its direction and its looks, waiting and hit.
struct ArrowType {
    Arrow type = Arrow::Up;
    Asset<Sprite> normalSprite, correctSprite;
    template <class V> void fields(V& v) {
        v("type", type);
        v("normalSprite", normalSprite);
        v("correctSprite", correctSprite);
    }
};

class RhythmCheck : public Component {
public:
    std::vector<ArrowType> arrowTypes;

    template <class V> void fields(V& v) {
        v("arrowTypes", arrowTypes);
    }

    // The newest arrow of `type` in the zone is hit; with none of that type the
    // newest arrow of all is marked wrong. One arrow judged either way.
    void CheckIfCorrect(Arrow type);
    // The arrows in the zone, oldest first.
    const std::vector<Ref<RhythmArrow>>& currentArrows() const { return _currentArrows; }

    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    std::vector<Ref<RhythmArrow>> _currentArrows;
};

}  // namespace vx
