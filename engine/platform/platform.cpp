/*
 * Holds the one platform the running engine talks to, and the platform behaviour that a window and
 * a headless run share. The holder makes a headless platform on first use. setPlatform replaces it
 * and points the frame I/O at the new one, so a reference from platform() lasts only until the
 * next replacement.
 */
#include "engine/platform/platform.h"

#include <cstdlib>
#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"
#include "engine/core/names.h"

namespace vx {
namespace {
std::unique_ptr<Platform>& current() {
    static std::unique_ptr<Platform> p = [] {
        auto made = std::make_unique<HeadlessPlatform>();
        setFrameIo(made.get());
        return made;
    }();
    return p;
}
}  // namespace

bool Platform::openUrl(const std::string& url) {
    auto scheme = asciiLower(url.substr(0, url.find(':')));
    bool web = (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0 &&
               url.size() > scheme.size() + 3;
    if (!web || url.find_first_of(" \t\r\n\"") != std::string::npos) {
        Log::warning("not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (!launchUrl(url)) {
        Log::info("no browser here to open " + url);
        return false;
    }
    return true;
}

std::string Platform::userName() const {
#if !defined(_WIN32)
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
#endif
    for (const char* var : {"USER", "USERNAME", "LOGNAME"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "player";
}

void Platform::toggleFullScreen() {
    if (mobile) return;
    setResolution(width(), height(),
                  fullScreenMode() == FullScreenMode::Windowed ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
}

bool isFullScreenToggle(Key key, bool altHeld) {
    return key == Key::F11 || (altHeld && (key == Key::Return || key == Key::KeypadEnter));
}

void Screen::SetResolution(int w, int h, FullScreenMode m, int refreshRate) {
    Platform& p = platform();
    p.setResolution(w, h, p.mobile ? FullScreenMode::FullScreenWindow : m, refreshRate);
}

Platform& platform() { return *current(); }
void setPlatform(std::unique_ptr<Platform> p) {
    // Null brings back a headless platform, so platform() has something to dereference.
    current() = p ? std::move(p) : std::make_unique<HeadlessPlatform>();
    setFrameIo(current().get());
}

}  // namespace vx
