#pragma once
// The command list's lines: "left 3", "wait 2", "jump", one per line. A line is
// only ever read into one of four moves and a number; nothing typed runs as code.
#include <string>
#include <vector>

namespace vx {

struct CommandLine {
    enum Command { Right = 0, Left = 1, Wait = 2, Jump = 3, None = -1 };

    Command command = None;
    int force = 0;
    std::string error;  // what the error text shows for this line; empty when it runs

    // The typed text cut at every "\r" and "\n", empty pieces dropped. Nothing else
    // is trimmed: a line that starts with a space is an unknown command.
    static std::vector<std::string> split(const std::string& text);
    // The first "[+-]?digits" in the line as a 32-bit number; 0 when there is none
    // or it does not fit.
    static int GetForce(const std::string& line);
    // The command by the line's start, whatever its case, tested in the order
    // left, right, wait, jump; the number is GetForce's.
    static CommandLine read(const std::string& line);
};

}  // namespace vx
