#pragma once
// A grid of numbers that all change at every press of the button, except the one
// cell that shows the next digit to enter. Eight digits open the door.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class Door;
class RandButton;
class RandClick;

class ReRandom : public Component {
public:
    static constexpr int kDigits = 8;
    static constexpr int kMaxCells = 16;

    std::vector<int> corrects, prev_nums;
    int cur = 0;      // the digit being entered
    int cur_pos = 0;  // the cell that shows it

    void Start() override;
    void Generate();
    void Check();
    int cells() const;

    template <class V> void fields(V& v) {
        v("button", button);
        v("grids", grids);
        v("clicks", clicks);
        v("nums", nums);
        v("ClickSounds", ClickSounds);
        v("door", door);
        v.method("Generate", &ReRandom::Generate);
        v.method("Check", &ReRandom::Check);
    }

protected:
    Ref<RandButton> button;
    std::vector<Ref<Text>> grids;
    std::vector<Ref<RandClick>> clicks;
    std::vector<int> nums;  // the number in each cell
    std::vector<Asset<AudioClip>> ClickSounds;
    Ref<AudioSource> source;
    Ref<Door> door;

private:
    void movePlace();
};

}  // namespace vx
