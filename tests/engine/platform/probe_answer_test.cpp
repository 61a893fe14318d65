// The connectivity probe's answer comes within its time-out whatever the question
// does. The questions here are the test's own: nothing reaches the network.
#include <gtest/gtest.h>

#include <future>

#include "engine/platform/desktop.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

TEST(ProbeAnswer, AQuestionThatHangsIsAnsweredOfflineOnceTheTimeOutHasPassed) {
    std::promise<void> release;
    std::shared_future<void> held = release.get_future().share();
    auto answer = answerWithin([held] {
        held.wait();
        return true;
    }, 20ms);
    ASSERT_EQ(answer.wait_for(10s), std::future_status::ready) << "no answer while the question hangs";
    EXPECT_FALSE(answer.get());
    release.set_value();
}

TEST(ProbeAnswer, AQuickQuestionGivesItsOwnAnswer) {
    for (bool online : {true, false}) {
        auto answer = answerWithin([online] { return online; }, 60s);
        ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
        EXPECT_EQ(answer.get(), online);
    }
}

}  // namespace
}  // namespace vx
