#pragma once
// The claw's little language: statements "keyword(parameters);" one after another,
// read from whatever the player typed. Reading never runs anything; a program is
// only ever a list of moves for the claw.
#include <string>
#include <vector>

namespace vx {

struct ClawOperation {
    std::string name;
    std::vector<int> parameters;
};

struct ClawProgram {
    std::vector<ClawOperation> operations;
    int error = -1;        // the first error found (0..7), or -1
    std::string keyword;   // the offending keyword of error 2

    // The keywords and how many parameters each takes, in table order.
    static constexpr const char* kKeywords[6] = {"unlockdoor", "release", "left", "right", "down", "up"};
    static constexpr int kParameterCounts[6] = {0, 0, 1, 1, 1, 1};

    // Capitals A-Z to lower case, and every space, tab and line break taken out.
    static std::string prepare(const std::string& typed);
    // Prepares and reads `typed`; parsing stops at the first error.
    static ClawProgram parse(const std::string& typed);
    // The message for the error: entry `error` of `logs`, with the keyword for error 2.
    std::string message(const std::vector<std::string>& logs) const;
};

}  // namespace vx
