#pragma once
// The program: command-line options, start-up and the frame loop.
#include <optional>
#include <string>
#include <vector>

namespace vx {

struct AppOptions {
    bool headless = false;
    bool mobile = false;
    long frames = -1;         // stop after this many frames
    std::string scene;        // start here instead of build index 0
    bool throughStart = false;  // reach `scene` through the start-up scene, as a launch does
    std::string untilScene;   // exit 0 as soon as this scene is active
    std::string dataDir;
    std::string assets;
    std::string inputFile;
    std::string logFile;
    std::string screenshot;   // the last rendered frame, as PNG
    std::string hide;         // an object switched off in every scene (a picture without it)
    int screenshotW = 0, screenshotH = 0;  // its size when scaled down
    bool checkScenes = false;
    bool stats = false;        // frame statistics in the log once a second
    std::optional<unsigned long long> seed;
};

// Parses argv; on a bad option `error` says which and nullopt comes back.
// `--help` gives an options value with `help` text in `error` and nullopt.
std::optional<AppOptions> parseAppOptions(const std::vector<std::string>& args, std::string& error, bool& help);
const char* appUsage();

// Runs the game; returns the process exit code.
int runApp(const AppOptions& opts);
int appMain(int argc, char** argv);

}  // namespace vx
