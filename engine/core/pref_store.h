#pragma once
// The preference store: string keys to 32-bit integers, 32-bit floats or strings.
// A key read as another kind than it holds gives the reader's default. Floats
// keep every bit, NaN included.
#include <cstdint>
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

// Kept in memory only (tests, and an engine until the program opens its file:
// engine/io/sqlite_prefs.h).
std::unique_ptr<PrefStore> makeMemoryPrefs();

}  // namespace vx
