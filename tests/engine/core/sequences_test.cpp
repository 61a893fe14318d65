// Sequences: nesting, stopping, waiting on conditions, and ending with their object.
#include <gtest/gtest.h>

#include "tests/engine/core/rules_world.h"

using namespace vx;
using namespace vx::test;

// Starting a sequence runs it at once up to its first wait. Frame 1 then finishes inner and
// carries outer on to the gate within that same frame; a shut gate holds it for any number of
// frames.
TEST_F(EngineTest, SequencesNestStopAndWaitForConditions) {
    ASSERT_TRUE(load(kTwoObjects));
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    std::vector<std::string> seen;
    bool gate = false;
    // Coroutine arguments are copied into the sequence's own storage, while captures stay in the
    // lambda object. So the data goes in as pointers.
    auto inner = [](std::vector<std::string>* s) -> Seq {
        s->push_back("inner start");
        co_await nextFrame();
        s->push_back("inner end");
    };
    auto outer = [&](std::vector<std::string>* s, bool* g) -> Seq {
        co_await inner(s);
        s->push_back("after inner");
        co_await waitUntil([g] { return *g; });
        s->push_back("gate open");
    };
    auto h = r->StartCoroutine(outer(&seen, &gate));
    EXPECT_EQ(seen, (std::vector<std::string>{"inner start"}));  // runs at once up to its first wait
    engine.runFrames(1);
    EXPECT_EQ(seen.back(), "after inner");
    engine.runFrames(3);
    EXPECT_TRUE(h.running());
    gate = true;
    engine.runFrames(1);
    EXPECT_EQ(seen.back(), "gate open");
    EXPECT_FALSE(h.running());

    int n = 0;
    auto counter = [](int* c) -> Seq {
        for (;;) {
            ++*c;
            co_await nextFrame();
        }
    };
    auto h1 = r->StartCoroutine(counter(&n));
    auto h2 = r->StartCoroutine(counter(&n));
    r->StopCoroutine(h1);
    engine.runFrames(2);
    // Both starts count once straight away, giving 2. Only h2 is left for the two frames, so 2 + 2
    // = 4.
    EXPECT_EQ(n, 4);
    r->StopAllCoroutines();
    engine.runFrames(2);
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(h2.running());
}

TEST_F(EngineTest, ASequenceEndsWithItsObject) {
    ASSERT_TRUE(load(kTwoObjects));
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    int n = 0;
    auto h = r->StartCoroutine([](int* c) -> Seq {
        for (;;) {
            co_await nextFrame();
            ++*c;
        }
    }(&n));
    Object::Destroy(r->gameObject);
    engine.runFrames(3);
    EXPECT_FALSE(h.running());
    // The count comes after the wait, so it is still 0 at Destroy. One last step in the frame of
    // destruction is allowed, a second is not.
    EXPECT_LE(n, 1);
}

TEST_F(EngineTest, AWaitConditionKeepsWhatItReadsAlive) {
    ASSERT_TRUE(load(kTwoObjects));
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    long seen = -1;
    r->StartCoroutine([](long* out) -> Seq {
        auto shared = std::make_shared<int>(0);
        std::weak_ptr<int> watch = shared;
        // The condition holds a reference, which adds no owner, and watch is weak, so the count
        // read after the third check is 1.
        co_await waitUntil([&shared] { return ++*shared == 3; });
        *out = shared.use_count();
    }(&seen));
    engine.runFrames(5);
    EXPECT_EQ(seen, 1);
}
