/*
 * Turns the command line into a run of the game and an exit code. appMain parses the arguments and
 * hands the options to runApp, which sets up log, data folder, engine, preferences and build list
 * in that order, then either checks the scenes and returns or loads the first scene and starts the
 * frame loop. The loop's state is a heap-allocated Run, driven by a plain loop on the desktop and
 * by the browser's callback on the web; step() does one frame, and finish() must run once after
 * the last. Set-up failures return 2.
 */
#include "engine/platform/app.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/core/engine.h"
#include "engine/core/frame_stats.h"
#include "engine/core/log.h"
#include "engine/core/names.h"
#include "engine/core/settings.h"
#include "engine/input/gamepad.h"
#include "engine/input/script.h"
#include "engine/io/resources.h"
#include "engine/io/scene_file.h"
#include "engine/io/sqlite_prefs.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform.h"
#include "engine/platform/web.h"

namespace vx {

const char* appUsage() {
    return "usage: vexmoor [options]\n"
           "  --headless          no window and no sound device; fixed 1/60 s frames\n"
           "  --mobile            behave as the phone build (touch controls, taps from the mouse)\n"
           "  --frames N          stop after N frames\n"
           "  --scene NAME        start in scene NAME instead of build index 0\n"
           "  --through-start     with --scene: run the start-up scene first and let its first load go\n"
           "                      to NAME instead, so the language and music are there as in play\n"
           "  --until-scene NAME  exit 0 once a frame of scene NAME is drawn, 1 if the run ends first\n"
           "  --data-dir DIR      where the preference store and the game's data live\n"
           "  --assets DIR        the game's resource folder\n"
           "  --seed N            seed the random source (repeatable runs)\n"
           "  --input FILE        scripted input: keys, pointer, touches and controllers by frame\n"
           "  --log FILE          also write the log to FILE\n"
           "  --screenshot FILE   write the last rendered frame as a PNG when the run ends\n"
           "  --stats             log frame time, draw calls, quads and allocations once a second\n"
           "  --screenshot-size WxH  scale that PNG down to W x H (level icons)\n"
           "  --hide NAME         switch off the object NAME in every scene loaded (level icons)\n"
           "  --check-scenes      load every scene of the build list and report errors\n"
           "  --help              this text\n";
}

// Reads left to right and stops at the first bad option or --help, so a mistake before --help is
// reported instead of the help. With --help, `error` is left untouched and `help` alone tells the
// two nullopt cases apart. An option given twice keeps its last value.
std::optional<AppOptions> parseAppOptions(const std::vector<std::string>& args, std::string& error, bool& help) {
    AppOptions o;
    help = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves the outer loop's i past it, so
        // it is not read as an option too. `a` was bound before i moves, so messages still name
        // the option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        auto number = [&](long long& out) {
            auto v = value();
            if (!v) return false;
            try {
                size_t used = 0;
                // stoll throws on text without digits and on overflow, but accepts "12x" and stops
                // at the x. Comparing `used` with the length refuses that, and the throw sends it
                // and negative numbers to the same message.
                out = std::stoll(*v, &used);
                if (used != v->size() || out < 0) throw 0;
            } catch (...) {
                error = a + " needs a whole number, not \"" + *v + "\"";
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            help = true;
            return std::nullopt;
        } else if (a == "--headless") o.headless = true;
        else if (a == "--mobile") o.mobile = true;
        else if (a == "--through-start") o.throughStart = true;
        else if (a == "--check-scenes") o.checkScenes = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--frames") {
            long long n;
            if (!number(n)) return std::nullopt;
            o.frames = (long)n;
        } else if (a == "--seed") {
            long long n;
            if (!number(n)) return std::nullopt;
            o.seed = (unsigned long long)n;
        } else if (a == "--screenshot-size") {
            auto v = value();
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // Exactly three conversions must succeed: "320x180" gives 3, "320x" gives 2, and
            // "320x180p" gives 4 because the last %c picks up the trailing character.
            if (std::sscanf(v->c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w <= 0 || h <= 0) {
                error = a + " needs a size such as 320x180, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.screenshotW = w;
            o.screenshotH = h;
        } else {
            // The options that take plain text differ only in the field they fill; a null target
            // means that no branch knew the name.
            std::string* target = a == "--scene" ? &o.scene
                                : a == "--until-scene" ? &o.untilScene
                                : a == "--data-dir" ? &o.dataDir
                                : a == "--assets" ? &o.assets
                                : a == "--input" ? &o.inputFile
                                : a == "--log" ? &o.logFile
                                : a == "--screenshot" ? &o.screenshot
                                : a == "--hide" ? &o.hide
                                : nullptr;
            if (!target) {
                error = "unknown option " + a;
                return std::nullopt;
            }
            auto v = value();
            if (!v) return std::nullopt;
            *target = *v;
        }
    }
    // Combinations are not checked here: --through-start without --scene is accepted, and runApp
    // then starts normally at index 0.
    return o;
}

namespace {

// A termination request (the system ending the game, Ctrl-C) only sets this: the
// loop ends after the frame in hand, so the store is flushed outside the handler.
volatile std::sig_atomic_t g_stopSignal = 0;
void onStopSignal(int sig) { g_stopSignal = sig; }

// The user's data folder, as the desktop conventions place it. In a browser it is
// the folder kept in the page's IndexedDB (web/persist.js mounts it).
std::string defaultDataDir() {
#if defined(__EMSCRIPTEN__)
    return kWebDataDir;
#endif
    // A variable that is set but empty counts as unset, otherwise the path would start at the file
    // system's root.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/Vexmoor";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/Vexmoor";
    return "./data";
}

}  // namespace

int runApp(const AppOptions& o) {
    // A log file that cannot be opened does not end the run; the complaint goes to stderr.
    if (!o.logFile.empty() && !Log::openFile(o.logFile)) std::fprintf(stderr, "cannot write log file %s\n", o.logFile.c_str());
    // Has to come before eo.assets is filled, which reads the root back from Resources.
    if (!o.assets.empty()) Resources::setRoot(o.assets);

    EngineOptions eo;
    eo.headless = o.headless;
    eo.fixedFrameTime = o.headless;
    eo.assets = Resources::root().string();
    eo.dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    eo.mobile = o.mobile;
    eo.keepFrames = !o.screenshot.empty();
    if (o.seed) {
        eo.hasSeed = true;
        eo.seed = *o.seed;
    }
    std::error_code ec;
    // An existing folder is no error, and the error_code overload keeps a failure from throwing.
    std::filesystem::create_directories(eo.dataDir, ec);

    std::optional<InputScript> script;
    if (!o.inputFile.empty()) {
        std::string err;
        script = InputScript::load(o.inputFile, err);
        if (!script) {
            Log::error(err);
            return 2;
        }
    }

    // Cleared first, so that a signal left from an earlier run in this process does not end this
    // one. The handlers are in place before the engine is built: Ctrl-C during set-up is only
    // noted, and the loop then ends after its first frame.
    g_stopSignal = 0;
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    auto owned = std::make_unique<Engine>(eo);
    // Stays valid when `owned` is moved into Run below, since moving a unique_ptr does not move
    // the engine itself.
    Engine& engine = *owned;
    // Left empty on the desktop; in a browser the store gets syncKeptFiles as its callback.
    std::function<void()> written;
#if defined(__EMSCRIPTEN__)
    written = syncKeptFiles;
#endif
    engine.setPrefs(openSqlitePrefs((std::filesystem::path(eo.dataDir) / "prefs.db").string(), written));
    ProjectSettings::get().load("project.json");
    PadLayout::get().load("project.json");
    if (!engine.loadBuildList("build.json")) return 2;

    // The check returns before installBackends and before any start-up scene is loaded.
    if (o.checkScenes) {
        auto errors = SceneLoader::checkBuildList();
        for (auto& e : errors) Log::error(e);
        size_t scenes = 0;
        // Empty entries are free slots in the build list: twelve entries with two empty ones print
        // as 10 scenes and 2 free slots.
        for (auto& e : engine.buildList()) scenes += !e.empty();
        std::printf("%zu scenes checked (%zu free slots), %zu with errors\n", scenes, engine.buildList().size() - scenes,
                    errors.size());
        return errors.empty() ? 0 : 1;
    }

    installBackends(engine);
    platform().mobile = o.mobile;
    engine.input.touchesAsMouse = o.mobile;
    engine.runStartHooks();

    int start = 0;
    if (!o.scene.empty()) {
        start = engine.buildIndexOf(o.scene);
        if (start < 0) {
            Log::error("no scene named \"" + o.scene + "\" in the build list");
            return 2;
        }
    }
    // The start-up scene's first load (the menu, once the language is read) is
    // turned towards the scene asked for, before it is performed. (What the
    // handlers keep is their own: in a browser they outlive this function.)
    const bool handedOver = !o.throughStart || start == 0;
    int handOver = -1;
    // With `start` at 5, scene 0 runs until a frame ends with a load pending, and scene 5 is then
    // requested in its place. `done` limits this to the first such load, so later ones go where
    // the game sends them.
    if (!handedOver)
        handOver = engine.onEndOfFrame.add([&engine, start, done = false]() mutable {
            if (!done && engine.hasPendingLoad()) {
                done = true;
                engine.loadScene(start);
            }
        });
    // Added before the first loadSceneNow so that it is in place for that scene too. A scene
    // without such an object is left as it is.
    if (!o.hide.empty())
        engine.sceneLoaded.add([hide = o.hide](const Scene&) {
            if (GameObject* g = GameObject::Find(hide)) g->SetActive(false);
        });
    if (!engine.loadSceneNow(handedOver ? start : 0)) return 2;

    // The run's state lives on the heap: in a browser the frames come from the
    // browser's own loop after this function has handed control back.
    struct Run {
        Run(std::unique_ptr<Engine> e, const AppOptions& opts, bool fixed, std::optional<InputScript> s)
            : owned(std::move(e)), o(opts), fixedFrameTime(fixed), script(std::move(s)) {}
        std::unique_ptr<Engine> owned;
        // A copy, because in a browser the frames run after the caller's options may be gone.
        const AppOptions o;
        bool fixedFrameTime;
        std::optional<InputScript> script;
        // Members are initialised in the order they are declared, so this must stay below `owned`,
        // which it dereferences.
        Engine& engine = *owned;
        bool quitByScript = false;
        FramePacer pacer;
        std::chrono::steady_clock::time_point frameStart = std::chrono::steady_clock::now();
        FrameStats stats;
        long frame = 0;
        int code = 0;
        int handOver = -1;  // the start-up scene's hand-over, removed at the end
#if defined(__EMSCRIPTEN__)
        std::string shownScene;
#endif
        // A pending load means the scene is about to be left, so it does not count as reached.
        bool inUntil() const {
            return !o.untilScene.empty() && sameName(engine.activeScene().name, o.untilScene) && !engine.hasPendingLoad();
        }
        // One frame; false once the run is over.
        bool step() {
            using seconds = std::chrono::duration<double>;
            // A negative limit means no limit; 0 ends the run before any frame is made, and
            // finish() still follows.
            if (o.frames >= 0 && frame >= o.frames) return false;
            ++frame;
            // Sampled before the frame and tested again after it: a scene that becomes active
            // during this frame has to last through the next one to count.
            const bool wasInUntil = inUntil();
            double dt = 1.0 / 60.0;
            if (!fixedFrameTime) {
                const auto now = std::chrono::steady_clock::now();
                // Long stalls count as a tenth of a second at most.
                dt = std::min(seconds(now - frameStart).count(), 0.1);
                // Also the point from which the desktop loop measures the frame's cost for the
                // pacer. A fixed-step run leaves it alone, as it neither measures nor waits.
                frameStart = now;
            }
#if defined(__EMSCRIPTEN__)
            // Copied before the frame, since the active scene may be another one once engine.frame
            // returns.
            const std::string drawing = engine.activeScene().name;
#endif
            if (o.stats) stats.beginFrame();
            engine.frame(dt);
            if (o.stats) stats.endFrame(engine);
#if defined(__EMSCRIPTEN__)
            // A page has no --until-scene: its log says when a scene's first frame is on
            // screen (a load asked for in a frame happens after that frame is drawn).
            if (drawing != shownScene) {
                shownScene = drawing;
                Log::info("Scene on screen: " + shownScene);
            }
#endif
            // Done once a frame of the scene is on screen; a scene that asks for another
            // load in its first frame is only passed through.
            if (wasInUntil && inUntil()) {
                code = 0;
                return false;
            }
            // Looked at only after the frame, so a quit request, the end of the script or a signal
            // lets the frame in hand finish.
            return !(engine.quitRequested() || quitByScript || g_stopSignal);
        }
        // After the last frame: the screenshot, the quit notification, the exit code.
        int finish() {
            engine.onEndOfFrame.remove(handOver);
            if (inUntil()) code = 0;
            if (!o.screenshot.empty() && !platform().saveScreenshot(o.screenshot, {o.screenshotW, o.screenshotH})) {
                Log::error("no rendered frame to write to " + o.screenshot);
                // A failed screenshot turns success into 1 but does not replace a code that
                // already reports a failure.
                if (code == 0) code = 1;
            }
            engine.applicationQuit();
            // Ended by a signal: the shell's convention, 128 + its number.
            if (g_stopSignal) return 128 + g_stopSignal;
            // Reached only without a signal, which takes precedence over `code`: Ctrl-C (2) gives
            // 130 and SIGTERM (15) gives 143.
            return code;
        }
    };
    auto* run = new Run(std::move(owned), o, eo.fixedFrameTime, std::move(script));
    // With --until-scene the run counts as failed until the scene is reached.
    run->code = o.untilScene.empty() ? 0 : 1;
    run->handOver = handOver;
    if (run->script) {
        // The feeder keeps the raw `run` pointer, so Run must live as long as the engine calls it.
        // A true result from the script ends the run after the current frame.
        engine.inputFeeder = [run](Engine& e) {
            if (run->script->apply(e.time.frameCount, e.input)) run->quitByScript = true;
        };
    }
#if defined(__EMSCRIPTEN__)
    // The browser draws when it is ready (its animation frame); the page's state
    // stays when the run ends, so the engine is left as it is.
    emscripten_set_main_loop_arg(
        [](void* r) {
            auto* run = static_cast<Run*>(r);
            if (!run->step()) {
                // Cancelled before finish(), so that no further frame is started on a finished
                // run. The exit status can only be logged, because runApp's caller is no longer
                // waiting for it.
                emscripten_cancel_main_loop();
                const int code = run->finish();
                Log::info("run ended with status " + std::to_string(code));
            }
        },
        run, 0, 1);
    // Not reached in practice: the 1 passed above makes Emscripten leave runApp without returning
    // from the call. The 0 before it selects the browser's animation frame as the timer.
    return 0;
#else
    using seconds = std::chrono::duration<double>;
    // Each real-time frame is followed by a sleep of whatever the pacer asks for, given the time
    // already spent since frameStart. Fixed-step runs skip the wait and go as fast as they can,
    // with game time still advancing 1/60 s a frame.
    while (run->step())
        if (!run->fixedFrameTime)
            if (double wait = run->pacer.waitAfter(seconds(std::chrono::steady_clock::now() - run->frameStart).count(),
                                                   platform().refreshRate(), !platform().frameUnchanged);
                wait > 0)
                std::this_thread::sleep_for(seconds(wait));
    // Has to precede the delete: it uses the engine, which Run owns, for the screenshot and the
    // quit notification.
    const int code = run->finish();
    delete run;
    return code;
#endif
}

int appMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    bool help = false;
    auto o = parseAppOptions(args, error, help);
    // Tested before `o`, which is empty for --help as well. Requested help goes to stdout with
    // status 0; a bad option prints the same text to stderr with status 2.
    if (help) {
        std::fputs(appUsage(), stdout);
        return 0;
    }
    if (!o) {
        std::fprintf(stderr, "vexmoor: %s\n%s", error.c_str(), appUsage());
        return 2;
    }
    return runApp(*o);
}

}  // namespace vx
