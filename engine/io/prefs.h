#pragma once
// The preference store: string keys to 32-bit integers, 32-bit floats or strings.
// A key read as another kind than it holds gives the reader's default. Floats
// keep every bit, NaN included.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual int32_t getInt(const std::string& key, int32_t def = 0) const = 0;
    virtual float getFloat(const std::string& key, float def = 0.f) const = 0;
    virtual std::string getString(const std::string& key, const std::string& def = "") const = 0;
    virtual void setInt(const std::string& key, int32_t v) = 0;
    virtual void setFloat(const std::string& key, float v) = 0;
    virtual void setString(const std::string& key, const std::string& v) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Makes every write so far durable.
    virtual void flush() = 0;
};

// Kept in memory only (tests).
std::unique_ptr<PrefStore> makeMemoryPrefs();
// SQLite file at `path` (its folder is made when missing). Reads come from
// memory; writes reach the file on flush (the engine flushes at the end of every
// frame that wrote something) and when the store is destroyed. Only a file SQLite
// reports as not a database, or that fails its check, is moved to
// "<path>.corrupt-<time>" (with a log line) and the store starts empty. Every
// other file is left as it is, with one log line: a store another program holds
// locked plays on an in-memory copy, a read-only one plays with what it holds,
// and neither keeps changes; when no file can be opened at all the store works
// in memory. `written`, when given, is called after each flush that reached the
// file (the browser copies the file to its own storage then).
std::unique_ptr<PrefStore> openSqlitePrefs(const std::string& path, std::function<void()> written = {});

}  // namespace vx
