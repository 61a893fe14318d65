#pragma once
// Scripted input: events by frame number, for tests and for checking the game.
//
//   # frame  event  arguments
//   1   hold   RightArrow 90      (down at frame 1, up 90 frames later)
//   30  tap    Space              (down, up on the next frame)
//   40  down   E / 41 up E
//   50  mouse  640 360            (pixels, origin bottom left)
//   50  mousedown 0 / mouseup 0
//   60  touchdown 1 100 80 / touchmove 1 120 80 / touchup 1 120 80
//   70  text   0451
//   80  paddown 0 a / 81 padup 0 a   (controller 0's south button; tap and hold too:
//   82  padtap 0 start / 83 padhold 0 dpright 60)
//   90  padaxis 0 leftx 0.8          (-1 to 1; a controller is connected by its first line)
//   99  padremove 0
//   100 quit
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace vx {

struct ScriptEvent {
    enum Kind { KeyDown, KeyUp, Mouse, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp, Text,
                PadDown, PadUp, PadAxis, PadRemove, Quit } kind;
    long frame = 0;
    Key key = Key::None;
    int id = 0;    // the mouse button, the finger or the controller
    int part = 0;  // the controller's button or axis
    float value = 0;
    Vec2 pos{0, 0};
    std::string text;
};

class InputScript {
public:
    // Parses the text; `error` names the line on failure.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    // Only a regular file up to kMaxBytes is read: a device or a pipe could feed it without end.
    static constexpr size_t kMaxBytes = 4 << 20;
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    // Applies the events of `frame` (1 = the first frame); returns true when the script asks to quit.
    bool apply(long frame, Input& in) const;
    long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ScriptEvent> events_;  // sorted by frame, stable
};

}  // namespace vx
