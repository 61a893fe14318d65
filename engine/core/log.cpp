/*
 * Sends each line, with its level's prefix, to standard error unless quiet and to the log file if
 * one is open, then copies it without the prefix into every living LogCapture.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace vx {
namespace {
std::unique_ptr<std::ofstream> g_file;
bool g_quiet = false;
std::vector<LogCapture*> g_captures;
}  // namespace

void Log::write(LogLevel level, const std::string& line) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (!g_quiet) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    // Flushed line by line, so a crash does not take buffered lines with it.
    if (g_file) (*g_file) << prefix << line << '\n' << std::flush;
    for (auto* c : g_captures) c->lines.push_back(line);
}
void Log::info(const std::string& line) { write(LogLevel::Info, line); }
void Log::warning(const std::string& line) { write(LogLevel::Warning, line); }
void Log::error(const std::string& line) { write(LogLevel::Error, line); }
void Log::setQuiet(bool quiet) { g_quiet = quiet; }
bool Log::openFile(const std::string& path) {
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    // The current file is replaced only once the new one has opened.
    if (!*f) return false;
    g_file = std::move(f);
    return true;
}

LogCapture::LogCapture() { g_captures.push_back(this); }
LogCapture::~LogCapture() { std::erase(g_captures, this); }
bool LogCapture::contains(const std::string& part) const { return count(part) > 0; }
// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(const std::string& part) const {
    int n = 0;
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace vx
