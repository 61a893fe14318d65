/*
 * Builds a small assets folder on disk, points Resources at it, and checks which paths are found,
 * quietly missed or refused with a log line. SetUp() lays out files, links that lead outside and a
 * StreamingAssets folder before it sets the root, and tests that add or remove files set the root
 * again. Synchronous lookups go through resolve(), exists(), readText() and readBytes(); streaming
 * requests are polled with waitFor() until they are done. The root and the log's quiet flag are
 * shared by the whole process, so SetUp() sets both for every test.
 */
#include "engine/io/resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "tests/engine/io/scratch_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::writeFile;

// assets/ holds a few files in mixed case, a link that stays inside and two
// links that lead out to a secret next to it.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        writeFile(assets / "Fonts" / "Font.ttf", "font");
        writeFile(assets / "Fonts" / "Russian.TTF", "russian");
        // The length is given because the bytes contain a NUL: 1 + 3 + 2 + 1 + 1 = 8. Without it
        // the string would stop after "\r\n".
        writeFile(assets / "LevelIcons" / "Unknown.png", std::string("\x89PNG\r\n\0\x1a", 8));
        writeFile(assets / "readme", "plain");
        writeFile(assets / "StreamingAssets" / "English.json", R"({"items":[]})");
        writeFile(dir.path / "outside" / "secret.txt", "secret");
        fs::create_symlink(assets / "Fonts" / "Font.ttf", assets / "Alias.ttf");
        fs::create_symlink(dir.path / "outside" / "secret.txt", assets / "Link.txt");
        fs::create_directory_symlink(dir.path / "outside", assets / "LinkDir");
        // Sits inside StreamingAssets so that the streaming test can ask for "out/secret.txt", a
        // path that looks local and still leads outside.
        fs::create_directory_symlink(dir.path / "outside", assets / "StreamingAssets" / "Out");
        Resources::setRoot(assets);
        Log::setQuiet(true);
    }
    void TearDown() override { Log::setQuiet(false); }

    test::ScratchDir dir;
    // Built from dir, so it has to be declared after it.
    fs::path assets = dir.path / "assets";
};

TEST_F(ResourcesTest, ResolvesIgnoringCaseAndRefusesPathsThatLeaveTheFolder) {
    struct Case {
        std::string path;
        std::vector<std::string> extensions;
        const char* found;  // relative to the assets folder; nullptr when nothing is found
        // Separates the two kinds of failure: a refused path logs one line, while a missing one
        // logs nothing.
        bool refused;
    };
    // Endings are added to the path, but the path is also tried as given: "README" with ".txt"
    // finds "readme". "Fonts/Russian" fails with ".png" and matches with ".ttf", whatever the case
    // on disk. A ".." is refused even in "fonts/../fonts/font.ttf", which would end up inside the
    // folder.
    const Case cases[] = {
        {"fonts/font", {".ttf"}, "Fonts/Font.ttf", false},
        {"FONTS/FONT.TTF", {}, "Fonts/Font.ttf", false},
        {"Fonts/Russian", {".png", ".ttf"}, "Fonts/Russian.TTF", false},
        {"fonts\\font.ttf", {}, "Fonts/Font.ttf", false},
        {"./fonts//font.ttf", {}, "Fonts/Font.ttf", false},
        {"README", {".txt"}, "readme", false},
        {"alias", {".ttf"}, "Alias.ttf", false},
        {"fonts/font", {}, nullptr, false},
        {"fonts/missing", {".ttf"}, nullptr, false},
        {"missing/font.ttf", {}, nullptr, false},
        {"fonts", {}, nullptr, false},
        {"", {}, nullptr, false},
        {"../outside/secret.txt", {}, nullptr, true},
        {"fonts/../fonts/font.ttf", {}, nullptr, true},
        {"fonts\\..\\..\\outside\\secret.txt", {}, nullptr, true},
        {(dir.path / "outside" / "secret.txt").string(), {}, nullptr, true},
        {"\\outside\\secret.txt", {}, nullptr, true},
        {"link", {".txt"}, nullptr, true},
        {"linkdir/secret.txt", {}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        auto found = Resources::resolve(c.path, c.extensions);
        if (c.found) {
            ASSERT_TRUE(found);
            // Compares the files themselves, so a link counts as its target. The name check after
            // it shows that the result keeps the spelling on disk, and "Alias.ttf" for the link.
            EXPECT_TRUE(fs::equivalent(*found, assets / c.found));
            EXPECT_EQ(found->filename(), fs::path(c.found).filename());
        } else {
            EXPECT_FALSE(found);
        }
        // Counted before exists() runs, since that looks the same path up again and may log as
        // well.
        EXPECT_EQ(log.lines.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_TRUE(log.contains("Resource path refused"));
        }
        EXPECT_EQ(Resources::exists(c.path, c.extensions), c.found != nullptr);
    }
}

TEST_F(ResourcesTest, ReadsTextAndBytesAsStored) {
    EXPECT_EQ(Resources::readText("fonts/russian.ttf"), "russian");
    EXPECT_EQ(Resources::readText("fonts/russian", {".ttf"}), "russian");
    auto bytes = Resources::readBytes("levelicons/unknown", {".png"});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string("\x89PNG\r\n\0\x1a", 8));
    EXPECT_FALSE(Resources::readText("fonts/none.ttf"));
    // A refused read gives an empty optional, the same as a missing file; only the log tells them
    // apart.
    EXPECT_FALSE(Resources::readBytes("../outside/secret.txt"));
    EXPECT_FALSE(Resources::readText("Link.txt"));
}

TEST_F(ResourcesTest, SetRootStartsFromAFreshListing) {
    EXPECT_FALSE(Resources::exists("Fonts/Bold.ttf"));
    writeFile(assets / "Fonts" / "Bold.ttf", "bold");
    // Setting the same root again is what makes the new file count, so a repeated call must not be
    // skipped as unchanged.
    Resources::setRoot(assets);
    EXPECT_TRUE(Resources::exists("fonts/bold.ttf"));

    Resources::setRoot(dir.path / "outside");
    EXPECT_EQ(Resources::root(), dir.path / "outside");
    EXPECT_FALSE(Resources::exists("fonts/bold.ttf"));
    // The file refused through links before is an ordinary one now, because the limit is the
    // current root.
    EXPECT_EQ(Resources::readText("SECRET.TXT"), "secret");

    Resources::setRoot(dir.path / "no such folder");
    EXPECT_FALSE(Resources::exists("secret.txt"));
}

// The game's own names for one shared file, as the shipped table lists them.
TEST_F(ResourcesTest, AliasesResolveToTheirTargetAndAFileOfItsOwnWins) {
    // The table mixes a comment, surrounding blanks, a backslash, a CRLF ending, an alias for a
    // name that has its own file, a target that leaves the folder and a line without "=".
    writeFile(assets / "Aliases.txt", "# the language fonts\n"
                                      "Fonts/English = fonts/font\n"
                                      "  fonts\\Klingon=FONTS/FONT  \r\n"
                                      "Fonts/Russian = fonts/font\n"
                                      "Escape = ../outside/secret.txt\n"
                                      "no target\n");
    // Opened before the root is set so that it also catches what is logged while the table is
    // read.
    LogCapture log;
    Resources::setRoot(assets);
    // "Fonts/English" with ".ttf" has no file, so it becomes "fonts/font" and gets the same
    // ending, giving Fonts/Font.ttf. Without endings the target names no file and nothing is
    // found.
    struct Case {
        const char* path;
        std::vector<std::string> extensions;
        const char* found;
    } cases[] = {
        {"Fonts/English", {".ttf"}, "Fonts/Font.ttf"},
        {"FONTS/ENGLISH", {".ttf"}, "Fonts/Font.ttf"},
        {"fonts/klingon", {".ttf"}, "Fonts/Font.ttf"},
        {"Fonts/English", {}, nullptr},          // the target takes the same endings
        {"Fonts/Russian", {".ttf"}, "Fonts/Russian.TTF"},  // a file of its own comes first
        {"escape", {}, nullptr},
        {"no target", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto found = Resources::resolve(c.path, c.extensions);
        ASSERT_EQ(found.has_value(), c.found != nullptr);
        if (c.found) {
            EXPECT_TRUE(fs::equivalent(*found, assets / c.found));
        }
    }
    EXPECT_EQ(Resources::readText("fonts/english", {".ttf"}), "font");
    EXPECT_TRUE(log.contains("Resource path refused (\"..\")"));
    EXPECT_TRUE(log.contains("aliases.txt: skipped \"Escape = ../outside/secret.txt\""));
    EXPECT_TRUE(log.contains("aliases.txt: skipped \"no target\""));

    fs::remove(assets / "Aliases.txt");
    Resources::setRoot(assets);
    EXPECT_FALSE(Resources::exists("Fonts/English", {".ttf"}));
}

// Polls as a sequence would, giving up after a few seconds.
bool waitFor(const FileRequest& request) {
    // At most 500 waits of 10 ms, about 5 seconds, so a request that does not finish fails the
    // test instead of hanging it.
    for (int i = 0; i < 500 && !request.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return request.done();
}

TEST_F(ResourcesTest, StreamingRequestsCompleteWithTextOrAnError) {
    auto hit = requestStreamingFile("english.JSON");
    ASSERT_TRUE(waitFor(*hit));
    EXPECT_TRUE(hit->ok());
    EXPECT_EQ(hit->text(), R"({"items":[]})");
    EXPECT_EQ(hit->error(), "");

    // "fonts/font.ttf" exists under the assets folder but not under StreamingAssets, where these
    // requests look, so it is a plain miss.
    for (const char* path : {"Klingon.json", "fonts/font.ttf"}) {
        auto miss = requestStreamingFile(path);
        ASSERT_TRUE(waitFor(*miss));
        EXPECT_FALSE(miss->ok());
        EXPECT_EQ(miss->text(), "");
        EXPECT_NE(miss->error().find(path), std::string::npos) << miss->error();
    }

    for (const char* path : {"../readme", "/etc/hostname", "out/secret.txt"}) {
        // Starts before the request, so a refusal is caught whether it is logged at once or while
        // the request runs.
        LogCapture log;
        auto refused = requestStreamingFile(path);
        ASSERT_TRUE(waitFor(*refused));
        EXPECT_FALSE(refused->ok()) << path;
        EXPECT_EQ(log.count("Resource path refused"), 1) << path;
    }
}

}  // namespace
}  // namespace vx
