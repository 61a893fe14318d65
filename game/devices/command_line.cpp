#include "game/devices/command_line.h"

#include <charconv>

namespace vx {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Only the ASCII capitals: the four words are ASCII, and a locale's rules must not
// change what a line means.
bool startsWithWord(const std::string& line, const char* word) {
    for (size_t i = 0; word[i]; ++i) {
        if (i >= line.size()) return false;
        char c = line[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> CommandLine::split(const std::string& text) {
    std::vector<std::string> lines;
    std::string piece;
    for (char c : text) {
        if (c != '\r' && c != '\n') {
            piece += c;
            continue;
        }
        if (!piece.empty()) lines.push_back(std::move(piece));
        piece.clear();
    }
    if (!piece.empty()) lines.push_back(std::move(piece));
    return lines;
}

int CommandLine::GetForce(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        const bool sign = (line[i] == '+' || line[i] == '-') && i + 1 < line.size() && digit(line[i + 1]);
        if (!sign && !digit(line[i])) continue;
        size_t end = i + (sign ? 1 : 0);
        while (end < line.size() && digit(line[end])) ++end;
        // The whole run of digits is the number: one too long for 32 bits gives 0,
        // never a shorter piece of it.
        const char* first = line.data() + i + (line[i] == '+' ? 1 : 0);
        int value = 0;
        auto [stop, ec] = std::from_chars(first, line.data() + end, value);
        return (ec == std::errc() && stop == line.data() + end) ? value : 0;
    }
    return 0;
}

CommandLine CommandLine::read(const std::string& line) {
    CommandLine c;
    c.force = GetForce(line);
    static constexpr struct {
        const char* word;
        Command command;
    } kWords[] = {{"left", Left}, {"right", Right}, {"wait", Wait}, {"jump", Jump}};
    for (const auto& w : kWords)
        if (startsWithWord(line, w.word)) {
            c.command = w.command;
            break;
        }
    if (c.command == None) c.error = "ERROR! \nUnknown command: " + line;
    else if (c.command != Jump && c.force < 0) c.error = "ERROR! \nForce can't be negative";
    return c;
}

}  // namespace vx
