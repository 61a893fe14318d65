// What a real game process leaves in its store when the system ends it: a
// `kill -9` (phones end background apps so), SIGTERM and Ctrl-C.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/sqlite_prefs.h"
#include "tests/engine/io/scratch_dir.h"
#include "tests/engine/io/stored_value.h"
#include "tests/support/web.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;
using test::storedInt;

pid_t launch(const fs::path& data, std::vector<std::string> extra) {
    std::vector<std::string> args = {VX_GAME_EXE, "--headless", "--assets", std::getenv("VX_ASSETS"),
                                     "--data-dir", data.string(), "--frames", "100000000"};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// "Early Jump" is build index 4; its exit raises "lvl" to 3 and loads "Edge" in the same frame.
TEST(SavesOfARealProcess, AKillRightAfterALevelExitLoadedTheNextSceneKeepsTheNewLevel) {
    VX_NOT_UNDER_NODE("it runs the desktop game as a process");
    ScratchDir dir;
    fs::path data = dir.path / "data", db = data / "prefs.db";
    pid_t game = launch(data, {"--scene", "Early Jump", "--input", "tests/levels/early_jump.input"});
    ASSERT_GT(game, 0);
    bool reached = waitFor([&] { return storedInt(db, "lvl") == 3; }, std::chrono::seconds(20));
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(reached) << "the new level never reached the file while the game ran";
    EXPECT_TRUE(WIFSIGNALED(status));

    // The relaunch reads what the store holds.
    Log::setQuiet(true);
    LogCapture log;
    auto store = openSqlitePrefs(db.string());
    Log::setQuiet(false);
    EXPECT_EQ(store->getInt("lvl"), 3);
    EXPECT_GT(store->getInt("jumps"), 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST(SavesOfARealProcess, TerminationSignalsEndTheGameCleanlyWithItsWritesKept) {
    VX_NOT_UNDER_NODE("it runs the desktop game as a process");
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        ScratchDir dir;
        fs::path data = dir.path / "data", db = data / "prefs.db";
        pid_t game = launch(data, {});
        ASSERT_GT(game, 0);
        // A first launch writes its first-run values in "Preload", then the menu sends it to the comic.
        bool started = waitFor([&] { return storedInt(db, "Played") == 1; }, std::chrono::seconds(20));
        kill(game, sig);
        int status = 0;
        bool ended = waitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, std::chrono::seconds(10));
        if (!ended) {
            kill(game, SIGKILL);
            waitpid(game, &status, 0);
        }
        ASSERT_TRUE(started);
        ASSERT_TRUE(ended);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        EXPECT_EQ(storedInt(db, "lvl"), 1);
    }
}

}  // namespace
}  // namespace vx
