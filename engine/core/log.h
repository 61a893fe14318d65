#pragma once
// Plain diagnostic lines: standard error, the log file, and whatever a test captures.
#include <functional>
#include <string>
#include <vector>

namespace vx {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void info(const std::string& line);
void warning(const std::string& line);
void error(const std::string& line);
void write(LogLevel level, const std::string& line);
bool openFile(const std::string& path);
void setQuiet(bool quiet);  // no standard error (tests)
}  // namespace Log

// Collects every line written while it lives; tests read `lines`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
    bool contains(const std::string& part) const;
    int count(const std::string& part) const;
};

// The game's name for it.
namespace Debug {
inline void Log(const std::string& s) { vx::Log::info(s); }
inline void LogWarning(const std::string& s) { vx::Log::warning(s); }
inline void LogError(const std::string& s) { vx::Log::error(s); }
}  // namespace Debug

}  // namespace vx
