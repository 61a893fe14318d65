/*
 * Gives controller parts their names and loads the layout that says which key each part presses.
 * Buttons and both ways of each axis share one numbering, so a single array of keys covers them
 * and a name found in the table is also the index into the layout. A load fills a fresh layout and
 * installs it only once the whole section has passed.
 */
#include "engine/input/gamepad.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace vx {

namespace {
// SDL's names for the buttons and axes.
const char* const kButtonNames[] = {"a",          "b",           "x",          "y",           "back",
                                    "guide",      "start",       "leftstick",  "rightstick",  "leftshoulder",
                                    "rightshoulder", "dpup",     "dpdown",     "dpleft",      "dpright"};
const char* const kAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// Ties the name tables to the enum sizes; it checks the counts, not the order, which must be kept
// by hand.
static_assert(std::size(kButtonNames) == kPadButtons && std::size(kAxisNames) == kPadAxes);

// Built on first use, in padPart's order: the 15 buttons take 0 to 14, then each axis takes two
// places, so "leftx-" is 15, "leftx+" is 16 and "righttrigger+" is 26, the last.
const std::array<std::string, kPadParts>& partNames() {
    static const auto names = [] {
        std::array<std::string, kPadParts> n;
        for (int b = 0; b < kPadButtons; ++b) n[(size_t)b] = kButtonNames[b];
        for (int a = 0; a < kPadAxes; ++a)
            for (bool positive : {false, true})
                n[(size_t)padPart(PadAxis(a), positive)] = std::string(kAxisNames[a]) + (positive ? "+" : "-");
        return n;
    }();
    return names;
}
}  // namespace

const char* padPartName(int part) { return part >= 0 && part < kPadParts ? partNames()[(size_t)part].c_str() : ""; }

int padPartFromName(const std::string& name) {
    for (int i = 0; i < kPadParts; ++i)
        if (partNames()[(size_t)i] == name) return i;
    return -1;
}

// Axis parts are found too but lie past the buttons, so "leftx+" (16) gives Count.
PadButton padButtonFromName(const std::string& name) {
    const int part = padPartFromName(name);
    return part >= 0 && part < kPadButtons ? PadButton(part) : PadButton::Count;
}

// Takes the bare axis name, "leftx", without the sign that a part name carries.
PadAxis padAxisFromName(const std::string& name) {
    for (int a = 0; a < kPadAxes; ++a)
        if (name == kAxisNames[a]) return PadAxis(a);
    return PadAxis::Count;
}

PadLayout& PadLayout::get() {
    static PadLayout layout;
    return layout;
}

bool PadLayout::load(const std::string& path) {
    auto text = Resources::readText(path);
    if (!text) {
        Log::warning("controller layout missing (" + path + "); controllers press nothing");
        return false;
    }
    auto bad = [&](const std::string& why) {
        Log::error(path + ": " + why + "; the controller layout is unchanged");
        return false;
    };
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return bad("malformed JSON");
    // Parts that the file leaves out stay at Key::None; nothing carries over from the layout in
    // use.
    PadLayout l;
    if (!j.contains("input")) {
        *this = l;
        return true;
    }
    const auto& in = j["input"];
    if (!in.is_object()) return bad("\"input\" must be an object");
    if (in.contains("stickDeadZone")) {
        const auto& dz = in["stickDeadZone"];
        if (!dz.is_number() || !(dz.get<double>() > 0 && dz.get<double>() < 1))
            return bad("\"stickDeadZone\" must be a number between 0 and 1");
        l.stickDeadZone = dz.get<float>();
    }
    if (in.contains("gamepad")) {
        if (!in["gamepad"].is_object()) return bad("\"gamepad\" must map controller parts to keys");
        for (auto& [part, key] : in["gamepad"].items()) {
            const int p = padPartFromName(part);
            if (p < 0) return bad("unknown controller part \"" + part + "\"");
            const Key k = key.is_string() ? keyFromName(key.get<std::string>()) : Key::None;
            // Covers a value that is no string, an unknown key name and "None" itself, since
            // keyFromName answers None for each.
            if (k == Key::None) return bad("controller part \"" + part + "\" needs a key name");
            l.keys[(size_t)p] = k;
        }
    }
    *this = l;
    return true;
}

}  // namespace vx
