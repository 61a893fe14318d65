/*
 * Turns a text script into input events sorted by frame and plays them into an Input one frame at
 * a time. Loading reads the file within a size limit and hands the text to the parser, which gives
 * back either the whole script or nothing, with an error naming the line. Playing a frame finds
 * its events by binary search and keeps no position, so frames can be asked for in any order, but
 * asking twice feeds the events twice.
 */
#include "engine/input/script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/input/gamepad.h"

namespace vx {

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript s;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "input script line " + std::to_string(lineNo) + ": " + why + " (\"" + line + "\")";
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        std::string body = hash == std::string::npos ? line : line.substr(0, hash);
        std::istringstream ls(body);
        long frame;
        std::string cmd;
        // Blank lines and lines holding only a # comment fail here too and are skipped; anything
        // else without a leading number is an error.
        if (!(ls >> frame)) {
            if (body.find_first_not_of(" \t\r") == std::string::npos) continue;
            return fail("expected a frame number");
        }
        if (frame < 1) return fail("frames count from 1");
        if (!(ls >> cmd)) return fail("expected an event");
        ScriptEvent e;
        // The kind has no default; Quit is set because the quit branch stores the event as it
        // stands, while the other branches overwrite it.
        e.kind = ScriptEvent::Quit;
        e.frame = frame;
        auto readKey = [&]() -> bool {
            std::string k;
            if (!(ls >> k)) return false;
            e.key = keyFromName(k);
            return e.key != Key::None;
        };
        auto readPad = [&]() -> bool { return ls >> e.id && e.id >= 0 && e.id < Input::kMaxPads; };
        auto readPadButton = [&]() -> bool {
            std::string b;
            if (!readPad() || !(ls >> b)) return false;
            e.part = (int)padButtonFromName(b);
            return e.part != (int)PadButton::Count;
        };
        const std::string which = "expected a controller 0 to " + std::to_string(Input::kMaxPads - 1);
        // Keys and controller buttons go down and up alike.
        const bool pad = cmd.starts_with("pad");
        // padtap becomes tap and shares the key branch, while padaxis becomes axis, matches
        // nothing there and reaches its own branch by its full name.
        const std::string press = pad ? cmd.substr(3) : cmd;
        if (press == "down" || press == "up" || press == "tap" || press == "hold") {
            if (pad ? !readPadButton() : !readKey())
                return fail(pad ? which + " and a button" : "unknown key");
            long frames = 0;
            if (press == "tap") frames = 1;
            if (press == "hold" && (!(ls >> frames) || frames < 1)) return fail("hold needs a frame count");
            // Compared by subtraction, since frame + frames could itself overflow a long.
            if (frames > std::numeric_limits<long>::max() - frame)
                return fail("hold ends past the last frame a script can name");
            const auto down = pad ? ScriptEvent::PadDown : ScriptEvent::KeyDown, up = pad ? ScriptEvent::PadUp : ScriptEvent::KeyUp;
            e.kind = press == "up" ? up : down;
            s.events_.push_back(e);
            // hold RightArrow 90 at frame 1 stores a press at 1 and a release at 91; a plain down
            // or up has frames at 0 and stores one event.
            if (frames > 0) {
                e.kind = up;
                e.frame = frame + frames;
                s.events_.push_back(e);
            }
        } else if (cmd == "padaxis") {
            std::string a;
            if (!readPad() || !(ls >> a) || (e.part = (int)padAxisFromName(a)) == (int)PadAxis::Count)
                return fail(which + " and an axis");
            // Written as a negated range so that a NaN, which fails both comparisons, is refused
            // too.
            if (!(ls >> e.value) || !(e.value >= -1 && e.value <= 1)) return fail("an axis goes from -1 to 1");
            e.kind = ScriptEvent::PadAxis;
            s.events_.push_back(e);
        } else if (cmd == "padremove") {
            if (!readPad()) return fail(which);
            e.kind = ScriptEvent::PadRemove;
            s.events_.push_back(e);
        } else if (cmd == "mouse") {
            if (!(ls >> e.pos.x >> e.pos.y)) return fail("mouse needs x y");
            e.kind = ScriptEvent::Mouse;
            s.events_.push_back(e);
        } else if (cmd == "mousedown" || cmd == "mouseup") {
            if (!(ls >> e.id) || e.id < 0 || e.id > 2) return fail("expected a mouse button 0 to 2");
            e.kind = cmd == "mousedown" ? ScriptEvent::MouseDown : ScriptEvent::MouseUp;
            s.events_.push_back(e);
        } else if (cmd == "touchdown" || cmd == "touchmove" || cmd == "touchup") {
            if (!(ls >> e.id >> e.pos.x >> e.pos.y)) return fail(cmd + " needs id x y");
            e.kind = cmd == "touchdown" ? ScriptEvent::TouchDown : cmd == "touchmove" ? ScriptEvent::TouchMove : ScriptEvent::TouchUp;
            s.events_.push_back(e);
        } else if (cmd == "text") {
            std::getline(ls >> std::ws, e.text);
            e.kind = ScriptEvent::Text;
            s.events_.push_back(e);
        } else if (cmd == "quit") {
            s.events_.push_back(e);
        } else {
            return fail("unknown event \"" + cmd + "\"");
        }
    }
    // Releases are stored ahead of their time, so the list must be sorted for the search in apply.
    // The sort is stable, so events of one frame keep the script's order: with 30 tap Space
    // followed by 31 down Space, the release at 31 comes before the new press.
    std::stable_sort(s.events_.begin(), s.events_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return s;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // With an error code the check does not throw; a missing path passes it and is reported by the
    // open below. It comes before the open because opening a pipe can block.
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "input script " + path + " is not a regular file";
        return std::nullopt;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read input script " + path;
        return std::nullopt;
    }
    // Read with the limit in hand too: the file may grow after the check above.
    std::string text(kMaxBytes + 1, '\0');
    // The buffer is one byte over the limit, so a file of exactly 4194304 bytes passes and a
    // longer one is caught by its size. A shorter file ends the read early, and gcount gives what
    // arrived.
    f.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(f.gcount()));
    if (text.size() > kMaxBytes) {
        error = "input script " + path + " is larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return std::nullopt;
    }
    return parse(text, error);
}

bool InputScript::apply(long frame, Input& in) const {
    bool quit = false;
    auto it = std::lower_bound(events_.begin(), events_.end(), frame, [](const ScriptEvent& e, long f) { return e.frame < f; });
    for (; it != events_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
            case ScriptEvent::KeyDown: in.keyEvent(it->key, true); break;
            case ScriptEvent::KeyUp: in.keyEvent(it->key, false); break;
            case ScriptEvent::Mouse: in.mouseMove(it->pos); break;
            case ScriptEvent::MouseDown: in.mouseButton(it->id, true); break;
            case ScriptEvent::MouseUp: in.mouseButton(it->id, false); break;
            case ScriptEvent::TouchDown: in.touchDown(it->id, it->pos); break;
            case ScriptEvent::TouchMove: in.touchMove(it->id, it->pos); break;
            case ScriptEvent::TouchUp: in.touchUp(it->id, it->pos); break;
            case ScriptEvent::Text: in.text(it->text); break;
            case ScriptEvent::PadDown:
            case ScriptEvent::PadUp:
            case ScriptEvent::PadAxis:
                // A controller is connected by its first event, and again by the next one after a
                // padremove.
                if (!in.hasPad(it->id)) in.padAdded(it->id, "scripted controller " + std::to_string(it->id));
                if (it->kind == ScriptEvent::PadAxis) in.padAxis(it->id, PadAxis(it->part), it->value);
                else in.padButton(it->id, PadButton(it->part), it->kind == ScriptEvent::PadDown);
                break;
            case ScriptEvent::PadRemove: in.padRemoved(it->id); break;
            // Only noted, so events after quit on the same frame are still applied.
            case ScriptEvent::Quit: quit = true; break;
        }
    }
    return quit;
}

}  // namespace vx
