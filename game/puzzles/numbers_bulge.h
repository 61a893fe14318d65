#pragma once
// Each digit of the code lit as a group of dots, 3 s of real time each, so a paused
// game does not hold the dots on screen. On success the dots go dark and fall.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

struct DotsEntry {
    int num = 0;
    std::vector<Ref<GameObject>> Dots;
    template <class V> void fields(V& v) {
        v("num", num);
        v("Dots", Dots);
    }
};

class NumbersBulge : public Component {
public:
    static constexpr int kDigits = 3;
    static constexpr double kShown = 3;  // seconds of real time per digit

    std::string code, current;

    void Start() override;
    // `number`: the slot that changed, counted from 1.
    void Check(int number);

    template <class V> void fields(V& v) {
        v("allDots", allDots);
        v("List", List);
        v("on", on);
        v("off", off);
        v("text", text);
        v.method("Check", &NumbersBulge::Check);
    }

protected:
    std::vector<Ref<GameObject>> allDots;
    std::vector<DotsEntry> List;  // List[k]: the dots that show k
    Asset<Sprite> on, off;
    std::vector<Ref<Text>> text;
    Ref<Door> door;

private:
    Seq display();
    void allOff();
};

}  // namespace vx
