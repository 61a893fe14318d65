#include "game/devices/claw_program.h"

#include <charconv>

namespace vx {

namespace {

int keywordIndex(const std::string& k) {
    for (int i = 0; i < 6; ++i)
        if (k == ClawProgram::kKeywords[i]) return i;
    return -1;
}

// An optional sign and decimal digits that fit in 32 bits; nothing else is a number.
bool wholeNumber(const std::string& s, int& out) {
    size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    // from_chars takes a minus but not a plus.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Error 5 for an empty item before a comma, 6 for anything that is not a number
// (an empty last item too); -1 when every item reads.
int readParameters(const std::string& text, std::vector<int>& out) {
    if (text.empty()) return -1;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (comma != std::string::npos && item.empty()) return 5;
        int value = 0;
        if (!wholeNumber(item, value)) return 6;
        out.push_back(value);
        if (comma == std::string::npos) return -1;
        start = comma + 1;
    }
}

}  // namespace

std::string ClawProgram::prepare(const std::string& typed) {
    std::string p;
    p.reserve(typed.size());
    for (char c : typed) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') continue;
        p += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return p;
}

// Positions only move forward, and every look at p[i + 1] is guarded by i < n - 1,
// so no text the player can type reads outside it or loops.
ClawProgram ClawProgram::parse(const std::string& typed) {
    ClawProgram r;
    const std::string p = prepare(typed);
    const size_t n = p.size();
    size_t s = 0;
    while (s < n) {
        size_t i = s;
        while (p[i] != '(') {
            if (++i >= n - 1) return r.error = 0, r;
        }
        ClawOperation op;
        op.name = p.substr(s, i - s);
        if (op.name.empty()) return r.error = 1, r;
        if (keywordIndex(op.name) < 0) return r.keyword = op.name, r.error = 2, r;
        std::string params;
        size_t j = i + 1;
        while (p[j] != ')') {
            if (j == n - 1 || p[j + 1] == ';') return r.error = 3, r;
            params += p[j++];
        }
        if (j == n - 1 || p[j + 1] != ';') return r.error = 4, r;
        if (int e = readParameters(params, op.parameters); e >= 0) return r.error = e, r;
        r.operations.push_back(std::move(op));
        s = j + 2;
    }
    for (const ClawOperation& op : r.operations)
        if ((int)op.parameters.size() != kParameterCounts[keywordIndex(op.name)]) return r.error = 7, r;
    return r;
}

std::string ClawProgram::message(const std::vector<std::string>& logs) const {
    if (error < 0) return "";
    std::string m = (size_t)error < logs.size() ? logs[(size_t)error] : "";
    if (error == 2) m += " '" + keyword + "'";
    return m;
}

}  // namespace vx
