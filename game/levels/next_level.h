#pragma once
#include "engine/core/engine.h"

namespace vx {

// A level's exit: records progress and opens what comes next.
class NextLevel : public Component {
public:
    template <class V> void fields(V& v) { v.method("Next", &NextLevel::Next); }
    void Next() { finish(); }
    // What the exit does when reached: progress recorded, the next scene opened.
    static void finish();
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnCollisionEnter2D(const Collision2D& c) override;

    // The progress rule for a finished scene at `buildIndex`: "lvl" rises to
    // buildIndex - 1 for normal and extra levels only, never falls.
    static void recordProgress(int buildIndex);
    // The build index that follows `buildIndex`, or -1 for the menu: the next
    // built normal or extra level, passing over free slots.
    static int following(int buildIndex);

private:
    void touched(GameObject* other);
};

}  // namespace vx
