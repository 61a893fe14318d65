#include "game/puzzles/re_random.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"
#include "game/puzzles/rand_button.h"
#include "game/puzzles/rand_click.h"

namespace vx {

int ReRandom::cells() const { return (int)std::min({grids.size(), nums.size(), (size_t)kMaxCells}); }

// Only on a cell that exists, so the digit is always somewhere to be seen.
void ReRandom::movePlace() { cur_pos = lock::draw(0, std::max(cells() - 1, 0)); }

void ReRandom::Start() {
    source = GetComponent<AudioSource>();
    if (grids.size() != nums.size() || grids.size() > (size_t)kMaxCells || clicks.size() < (size_t)kDigits)
        Log::warning(gameObject->name + ": ReRandom uses " + std::to_string(cells()) + " cells (" +
                     std::to_string(grids.size()) + " texts, " + std::to_string(nums.size()) +
                     " numbers, at most 16) and needs eight slots");
    corrects.assign(kDigits, 0);
    prev_nums.assign(kMaxCells, 0);
    for (int k = 0; k < cells(); ++k) {
        if (k < kDigits) corrects[(size_t)k] = lock::draw(1, 9);
        prev_nums[(size_t)k] = lock::draw(0, 9);
    }
    for (int k = cells(); k < kDigits; ++k) corrects[(size_t)k] = lock::draw(1, 9);
    cur = 0;
    movePlace();
    Generate();
}

void ReRandom::Generate() {
    if (source && !ClickSounds.empty()) source->PlayOneShot(ClickSounds[(size_t)lock::draw(0, (int)ClickSounds.size() - 1)]);
    for (size_t k = 0; k < (size_t)cells(); ++k) {
        // Never the number the cell shows now, or the one before it: every other cell
        // visibly changes at every press, so the one that does not is the one to read.
        int a = nums[k];
        while (a == nums[k] || a == prev_nums[k]) a = lock::draw(0, 9);
        prev_nums[k] = nums[k];
        nums[k] = a;
        if (grids[k]) grids[k]->text = std::to_string((int)k == cur_pos ? corrects[(size_t)cur] : a);
    }
}

void ReRandom::Check() {
    if (cur >= kDigits || (size_t)cur >= clicks.size() || !clicks[(size_t)cur]) return;
    if (clicks[(size_t)cur]->x != corrects[(size_t)cur]) return;
    ++cur;
    movePlace();  // shown at the next press
    if (cur < kDigits) return;
    lock::open(door.get(), false);
    if (button) {
        button->showUp();
        button->setEnabled(false);
    }
    Destroy(this);
}

VX_COMPONENT(ReRandom)

}  // namespace vx
