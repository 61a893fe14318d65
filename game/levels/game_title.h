#pragma once
// The window title shows the door code. The title outlives the visit (and a
// relaunch gives the window the game's name again), so the title last set is kept
// under "prev_title" and either it or the game's name is taken as ours.
#include <string>

#include "engine/core/engine.h"
#include "game/puzzles/letters_check.h"

namespace vx {

class GameTitle : public Component {
public:
    Ref<LettersCheck> Main;

    // The code is read on the first frame, when the lock has surely made it.
    void Update() override;
    // The code has been entered: the window is called by the game's name again.
    void Back();

    template <class V> void fields(V& v) {
        v("Main", Main);
        v.method("Back", &GameTitle::Back);
    }

private:
    void change(const std::string& title);
    std::string Prev, correct;
};

}  // namespace vx
