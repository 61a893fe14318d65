#pragma once
// What a desktop offers the levels that are solved outside the game. Each call
// answers "not here" where the facility is missing (a phone, a headless run), and
// the callers go on as if nothing had happened.
//
// The window calls reach our own window only, the one the game opened and holds:
// no other program's window is ever looked up, moved or renamed.
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace vx {

// The things a level solved outside the game may need the player to reach.
enum class Facility { Window, Files, Clipboard, PrintScreen, AltF4 };
// The facility a scene names ("window", "files", "clipboard", "print screen",
// "alt+f4", any letter case); none for a name it does not know.
std::optional<Facility> facilityNamed(const std::string& name);

class Desktop {
public:
    virtual ~Desktop() = default;
    // Whether the player can use `f` here (a phone has no window to drag, no Print
    // Screen key and no folder the player can put a file in).
    virtual bool offers(Facility f) const { return false; }
    // Puts our window's top-left corner at a screen position, on top, its size kept.
    virtual bool moveWindow(IVec2 topLeft) { return false; }
    // Our window's title; none where there is no window.
    virtual std::optional<std::string> windowTitle() const { return std::nullopt; }
    virtual bool setWindowTitle(const std::string& title) { return false; }
    // The name the player logged in with; "" when unknown. Shown, never logged or stored.
    virtual std::string userName() const { return ""; }
    // The clipboard's text; "" when there is none.
    virtual std::string clipboardText() const { return ""; }
    // One question to the internet, answered in the background: true when it
    // answered. Poll it from the frame loop (never wait on it); a refused or failed
    // probe is false, and so is a platform without a network.
    virtual std::future<bool> probeOnline();
};

// The probe of a real desktop: one connection to a fixed well-known HTTPS host,
// made on its own thread and given up after a few seconds.
std::future<bool> probeHttpsHost();
// `ask` run on a thread of its own; its answer, or false once `timeout` has passed
// without one, whichever comes first. A hanging `ask` holds only its own thread.
std::future<bool> answerWithin(std::function<bool()> ask, std::chrono::milliseconds timeout);

}  // namespace vx
