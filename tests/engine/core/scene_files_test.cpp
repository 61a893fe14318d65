// Scene files: designer values of every kind, templates with overrides, loading in
// the background, and bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/prefab.h"
#include "engine/core/register.h"
#include "engine/io/json_fields.h"
#include "engine/io/resources.h"
#include "tests/engine/core/rules_world.h"

using namespace vx;
using namespace vx::test;

TEST_F(EngineTest, DesignerFieldsOfEveryKindLoad) {
    // The values differ from the defaults in Designer, so a field that was silently skipped would
    // show. The ratio is written as a string because JSON has no literal for NaN.
    ASSERT_TRUE(load(R"({"objects": [{"name": "D", "components": [{"type": "Designer",
      "count": 7, "ratio": "NaN", "text": "привет", "flag": true, "offset": [1.5, -2], "tint": "#FF000080",
      "mode": "Jump", "tuning": {"speed": 4, "steps": [1, 2]}, "more": [{"speed": 2}, {}],
      "curve": [[0, 0], [1, 2]], "mask": ["Default", "UI"]}]}]})"));
    auto* d = GameObject::Find("D")->GetComponent<Designer>();
    EXPECT_EQ(d->count, 7);
    // NaN is unequal even to itself, so a plain comparison could not check it.
    EXPECT_TRUE(std::isnan(d->ratio));
    EXPECT_EQ(d->text, "привет");
    EXPECT_TRUE(d->flag);
    EXPECT_EQ(d->offset, Vec2(1.5f, -2));
    // Alpha 80 in hex is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(d->tint.a, 0.5f, 0.01f);
    EXPECT_EQ(d->mode, Mode::Jump);
    EXPECT_EQ(d->tuning.steps, (std::vector<int>{1, 2}));
    ASSERT_EQ(d->more.size(), 2u);
    EXPECT_EQ(d->more[1].speed, 1.f);  // a field left out keeps its default
    // Halfway between the keys (0, 0) and (1, 2) the value is 1.
    EXPECT_NEAR(d->curve.Evaluate(0.5f), 1.f, 1e-4);
    // Layer names become bits: Default is bit 0 and UI is bit 5, so the mask is 1 + 32 = 33.
    EXPECT_EQ(d->mask.value, (1 << 0) | (1 << 5));
}

// Scene files may name an enum's value or give its place in the list (past its
// end, see the bad files).
TEST_F(EngineTest, AnEnumLoadsByItsIndexWithinItsList) {
    for (auto [index, mode] : {std::pair{0, Mode::Idle}, {1, Mode::Run}, {2, Mode::Jump}}) {
        ASSERT_TRUE(load(R"({"objects": [{"name": "D", "components": [{"type": "Designer", "mode": )" +
                         std::to_string(index) + "}]}]}"))
            << index;
        // Each load replaces the scene before it, so Find meets the new D and not the one of the
        // last round.
        EXPECT_EQ(GameObject::Find("D")->GetComponent<Designer>()->mode, mode) << index;
    }
}

TEST_F(EngineTest, BadSceneFilesFailWithOneLineAndChangeNothing) {
    // Loaded once for the whole table: this scene has to outlive each failed load after it.
    ASSERT_TRUE(load(kTwoObjects, "Good"));
    struct Case {
        const char* json;
        // The text to find in the log line. Where it is given in full it starts with the scene's
        // name, then the object's path, the component and the field, so P/X is a child and
        // more[0].speed a place in a list.
        const char* line;
    };
    // The large numbers are picked for what cutting them down would give. 4294967296 is 2^32 and
    // would turn into 0, a valid mode and layer; 18446744073709551615 would turn into -1. Three
    // billion is past int's 2147483647 and is written both as 3e9 and in full digits, since both
    // spellings must be refused.
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "Bad: X: Nope: unknown component \"Nope\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "cuont": 1}]}]})", "Bad: X: Designer.cuont: unknown field"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": "many"}]}]})", "Bad: X: Designer.count: expected a whole number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": 2.5}]}]})", "Bad: X: Designer.count: expected a whole number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": 1e300}]}]})", "Bad: X: Designer.count: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": 3e9}]}]})", "Bad: X: Designer.count: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": -3e9}]}]})", "Bad: X: Designer.count: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": 3000000000}]}]})", "Bad: X: Designer.count: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "tuning": {"steps": [1, 18446744073709551615]}}]}]})",
         "Bad: X: Designer.tuning.steps[1]: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "mode": 4294967296}]}]})", "Bad: X: Designer.mode: enum value out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "mode": 3}]}]})", "Bad: X: Designer.mode: enum value out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "mode": -1}]}]})", "Bad: X: Designer.mode: enum value out of range"},
        {R"({"objects": [{"name": "X", "layer": 4294967296}]})", "Bad: X: layer: unknown layer"},
        {R"({"objects": [{"name": "P", "children": [{"name": "X", "components": [{"type": "Designer", "more": [{"speed": true}]}]}]}]})",
         "Bad: P/X: Designer.more[0].speed: expected a number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "target": "Missing/Thing"}]}]})",
         "Bad: X: Linker.target: dangling reference \"Missing/Thing\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "recorder": "X"}]}]})", "lacks the referenced component"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "mode": "Fly"}]}]})", "unknown value \"Fly\""},
        {R"({"objects": [{"name": "X", "colour": 1}]})", "Bad: X: unknown object key \"colour\""},
        {R"({"objects": [{"template": "templates/none"}]})", "missing template"},
        {R"({"objects": [)", "Bad: malformed JSON"},
        {R"([1, 2])", "a scene is {\"objects\": [...]}"},
    };
    for (auto& c : cases) {
        // Cleared for each case, or the count of exactly one line would include earlier failures.
        log.lines.clear();
        EXPECT_FALSE(engine.loadSceneFromText(c.json, "Bad")) << c.json;
        EXPECT_EQ(log.lines.size(), 1u) << c.json;
        EXPECT_TRUE(log.contains(c.line)) << c.json << "\n got: " << (log.lines.empty() ? "" : log.lines[0]);
        // The name and an object are both checked: a refused load must leave the old scene's
        // content in place too, so errors have to be found before anything is torn down.
        EXPECT_EQ(engine.activeScene().name, "Good");
        EXPECT_NE(GameObject::Find("A"), nullptr);
    }
}

namespace vx::test {
// More fields than the reader keeps in place: the names past that must count too.
class Wide : public Component {
public:
    // The order matters: the name at position i is the key for f[i].
    static constexpr const char* kNames[] = {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9",
                                             "f10", "f11", "f12", "f13", "f14", "f15", "f16", "f17", "f18", "f19"};
    int f[20] = {};
    template <class V> void fields(V& v) {
        for (int i = 0; i < 20; ++i) v(kNames[i], f[i]);
    }
};
// Registered here and not with the shared components, as the type is declared in this suite.
VX_COMPONENT(Wide)
}  // namespace vx::test

TEST_F(EngineTest, ARecordWithManyFieldsReadsTheLastAndRefusesAStranger) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "W", "components": [{"type": "Wide", "f0": 1, "f15": 2, "f16": 3, "f19": 4}]}]})"));
    auto* w = GameObject::Find("W")->GetComponent<Wide>();
    // The four values add up to 10. A field that was skipped would keep its 0 and make the sum too
    // small.
    EXPECT_EQ(w->f[0] + w->f[15] + w->f[16] + w->f[19], 1 + 2 + 3 + 4);
    log.lines.clear();
    // f19 is the last real name and f20 the first past it, so the message must name the second.
    EXPECT_FALSE(engine.loadSceneFromText(R"({"objects": [{"name": "W", "components": [{"type": "Wide", "f19": 1, "f20": 2}]}]})", "Bad"));
    EXPECT_TRUE(log.contains("Bad: W: Wide.f20: unknown field"));
}

// Every width's ends, from integers and from numbers written with a point.
TEST(WholeNumbers, EachTypeTakesItsWholeRangeAndNothingPast) {
    // The argument serves only for its type: decltype(zero) picks the integer to read. The result
    // is a reader that gives either the number or the error as text, so good and bad inputs fit in
    // one table.
    auto as = [](auto zero) {
        return [](const char* text) -> std::string {
            LoadContext ctx;
            try {
                // to_string promotes the 8-bit types to int, so 127 comes out as digits and not as
                // a character.
                return std::to_string(readWhole<decltype(zero)>(JsonDoc::parse(text).root(), ctx));
            } catch (const LoadError& e) {
                return e.what();
            }
        };
    };
    // Starts with the colon because a fresh context has no path to put in front of it.
    const char* out = ": whole number out of range";
    struct Case {
        std::function<std::string(const char*)> read;
        const char* text;
        std::string want;
    };
    // -128.0 is whole in spite of its point and is accepted. 9223372036854775808 is 2^63, one past
    // the largest int64_t. 1.8446744073709552e19 is 2^64 as a double, one past the largest
    // uint64_t; that largest value itself rounds to 2^64 as a double, so a range check done in
    // doubles must refuse the bound itself.
    const Case cases[] = {
        {as(int8_t{}), "127", "127"},
        {as(int8_t{}), "-128", "-128"},
        {as(int8_t{}), "-128.0", "-128"},
        {as(int8_t{}), "128", out},
        {as(int8_t{}), "-129", out},
        {as(int8_t{}), "128.0", out},
        {as(uint8_t{}), "255", "255"},
        {as(uint8_t{}), "256", out},
        {as(uint8_t{}), "-1", out},
        {as(int64_t{}), "-9223372036854775808", "-9223372036854775808"},
        {as(int64_t{}), "9223372036854775807", "9223372036854775807"},
        {as(int64_t{}), "9223372036854775808", out},
        {as(int64_t{}), "-9.3e18", out},
        {as(uint64_t{}), "18446744073709551615", "18446744073709551615"},
        {as(uint64_t{}), "1.8446744073709552e19", out},
        {as(uint64_t{}), "-1", out},
        {as(int{}), "2.5", ": expected a whole number"},
    };
    for (auto& c : cases) EXPECT_EQ(c.read(c.text), c.want) << c.text;
}

TEST_F(EngineTest, TemplatesArePlacedWithOverrides) {
    // The process id keeps test programs that run at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("vx_tpl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    // The stream is a temporary, so it's flushed and closed at the end of this statement, before
    // the load reads the file.
    std::ofstream(dir / "templates" / "thing.json") << R"({"name": "Thing", "tag": "Stuff",
      "components": [{"type": "Designer", "count": 1, "text": "base"},
                     {"type": "Linker", "target": "Part"}],
      "children": [{"name": "Part"}]})";
    auto oldRoot = Resources::root();
    Resources::setRoot(dir);
    // The result is kept and not asserted at once: a failed ASSERT leaves the test immediately,
    // and the changed resource root would stay set for later tests.
    bool ok = load(R"({"objects": [
      {"name": "Elsewhere"},
      {"template": "templates/thing", "name": "Mine", "position": [3, 0],
       "components": [{"type": "Designer", "count": 9}, {"type": "Recorder"}]}]})");
    Resources::setRoot(oldRoot);
    ASSERT_TRUE(ok) << (log.lines.empty() ? "" : log.lines[0]);
    auto* g = GameObject::Find("Mine");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->tag, "Stuff");
    EXPECT_EQ(g->transform.position().x, 3.f);
    // The Designer given in the scene is merged into the template's and not added beside it: count
    // becomes 9 while text keeps its base value. The Recorder, which the template lacks, is added.
    EXPECT_EQ(g->GetComponents<Designer>().size(), 1u);
    EXPECT_EQ(g->GetComponent<Designer>()->count, 9);
    EXPECT_EQ(g->GetComponent<Designer>()->text, "base");
    EXPECT_NE(g->GetComponent<Recorder>(), nullptr);
    // A path written in a template is resolved within the placed object, so Part is the child of
    // Mine.
    EXPECT_EQ(g->GetComponent<Linker>()->target.get(), g->transform.Find("Part")->gameObject);
    std::filesystem::remove_all(dir);
}

// Nesting far past any level we author, in a scene and in a template: one load
// error line naming the file, not a stack overflow.
std::string deepArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// Each level costs two levels of JSON, an object and its array, so a depth of 40 stays well under
// the limit of 256 while 20000 is far past it. The innermost text lets one file end in a reference
// to another.
std::string deepChildren(int depth, const std::string& innermost = "{}") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    s += innermost;
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

TEST_F(EngineTest, DeepNestingIsOneLoadErrorNamingTheFile) {
    auto dir = std::filesystem::temp_directory_path() / ("vx_deep_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    // The limit on nesting must strike before the field's type is looked at, or the message would
    // complain about the offset instead.
    std::ofstream(dir / "templates" / "arrays.json") << R"({"name": "A", "components": [{"type": "Designer", "offset": )" +
                                                            deepArrays(100000) + "}]}";
    std::ofstream(dir / "templates" / "children.json") << deepChildren(20000);
    // Every file within the limit, the objects they make together past it.
    std::ofstream(dir / "templates" / "tall.json") << deepChildren(40);
    // 40 levels here and 40 more from tall exceed the 64 allowed for objects, though neither file
    // comes near the JSON limit. Only a count that is carried across templates can notice this.
    std::ofstream(dir / "templates" / "taller.json") << deepChildren(40, R"({"template": "templates/tall"})");
    auto oldRoot = Resources::root();
    Resources::setRoot(dir);
    ASSERT_TRUE(load(kTwoObjects, "Good"));
    struct Case {
        std::string json;
        std::string line;
    };
    // The first two nest too deep in the scene's own text, the next two in a template it names,
    // where the message must name the template. The last passes the text limit and fails only on
    // objects.
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "offset": )" + deepArrays(100000) + "}]}]}",
         "Bad: nests deeper than 256 levels"},
        {R"({"objects": [)" + deepChildren(20000) + "]}", "Bad: nests deeper than 256 levels"},
        {R"({"objects": [{"name": "X", "children": [{"template": "templates/arrays"}]}]})",
         "Bad: X: template: templates/arrays: nests deeper than 256 levels"},
        {R"({"objects": [{"template": "templates/children"}]})", "templates/children: nests deeper than 256 levels"},
        {R"({"objects": [{"name": "Y", "children": [{"template": "templates/taller"}]}]})",
         "objects nest deeper than 64 levels"},
    };
    for (auto& c : cases) {
        log.lines.clear();
        EXPECT_FALSE(engine.loadSceneFromText(c.json, "Bad")) << c.line;
        // One line even at this depth: the error must not be repeated for the levels it passes on
        // its way out.
        EXPECT_EQ(log.lines.size(), 1u) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line << "\n got: " << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_EQ(engine.activeScene().name, "Good");
    }
    // Instantiating at run time meets the same guard.
    log.lines.clear();
    // With no scene load to refuse, failure is reported by a null result and the same kind of log
    // line.
    EXPECT_EQ(Prefab::Load("templates/children"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("templates/children: nests deeper than 256 levels"));
    Resources::setRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    auto dir = std::filesystem::temp_directory_path() / ("vx_async_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Next.json") << R"({"objects": [{"name": "Arrived"}]})";
    auto oldRoot = Resources::root();
    Resources::setRoot(dir);
    engine.setBuildList({{"Next", "scenes/Next.json"}});
    // The load only starts here; it moves on as frames run, so nothing has been activated when the
    // call returns.
    auto op = engine.loadSceneAsync(0);
    // Set before the first frame, or the load might finish before it is held back.
    op->allowSceneActivation = false;
    // The bound of 200 frames turns a load that never gets there into a failed check below instead
    // of an endless loop.
    for (int i = 0; i < 200 && op->progress < 0.9f; ++i) {
        engine.runFrames(1);
#if !defined(__EMSCRIPTEN__)  // there the file is read at once: no thread to wait for
        // Frames run here without waiting for real time, so the pause gives the reading thread a
        // chance to finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
    }
    // Held at 0.9, the file has been read and only the activation is left.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    // More frames must not finish the load while activation is forbidden.
    engine.runFrames(3);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    // The reading is already done, so one frame is enough to switch scenes.
    engine.runFrames(1);
    Resources::setRoot(oldRoot);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeScene().name, "Next");
    EXPECT_NE(GameObject::Find("Arrived"), nullptr);
    std::filesystem::remove_all(dir);
}

// Read in the background, a bad or missing file is refused as a direct load refuses it.
TEST_F(EngineTest, AsyncLoadOfABadOrMissingFileSaysSoAndKeepsTheScene) {
    ASSERT_TRUE(load(kTwoObjects, "Good"));
    auto dir = std::filesystem::temp_directory_path() / ("vx_async_bad_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The text breaks off inside an object, as a half-written file would.
    std::ofstream(dir / "scenes" / "Cut.json") << R"({"objects": [{"name": "Half")";
    std::ofstream(dir / "scenes" / "Stranger.json") << R"({"objects": [{"name": "X", "colour": 1}]})";
    auto oldRoot = Resources::root();
    Resources::setRoot(dir);
    // No file is written for Gone, so its entry is known to the build list but can't be read.
    engine.setBuildList({{"Cut", "scenes/Cut.json"}, {"Stranger", "scenes/Stranger.json"}, {"Gone", "scenes/Gone.json"}});
    const std::pair<int, std::string> cases[] = {
        {0, "scenes/Cut.json: malformed JSON; load refused"},
        {1, "scenes/Stranger.json: X: unknown object key \"colour\""},
        {2, "scenes/Gone.json: scene file missing; load refused"},
    };
    for (auto& [index, line] : cases) {
        log.lines.clear();
        auto op = engine.loadSceneAsync(index);
        // The index is valid, so the call hands out an operation even for a bad file; the trouble
        // is only reported while frames run.
        ASSERT_TRUE(op);
        for (int i = 0; i < 200 && !op->isDone; ++i) {
            engine.runFrames(1);
#if !defined(__EMSCRIPTEN__)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
        }
        // A refused load must count as done as well, or code that waits for isDone would wait
        // forever.
        EXPECT_TRUE(op->isDone) << line;
        EXPECT_EQ(log.lines.size(), 1u) << line;
        EXPECT_TRUE(log.contains(line)) << (log.lines.empty() ? "" : log.lines[0]);
        // The same promise as for a direct load: the old scene stays active with its objects.
        EXPECT_EQ(engine.activeScene().name, "Good");
        EXPECT_NE(GameObject::Find("A"), nullptr);
    }
    Resources::setRoot(oldRoot);
    std::filesystem::remove_all(dir);
}
