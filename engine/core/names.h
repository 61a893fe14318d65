#pragma once
// Names (scenes, resource files) compare without regard to letter case. ASCII only,
// never the locale's rules: a Turkish dotless i must not change which file opens.
#include <string>

namespace vx {

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

inline std::string asciiLower(std::string s) {
    for (auto& c : s) c = asciiLower(c);
    return s;
}

inline bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace vx
