#pragma once
// The preference store kept in memory; the file store (engine/io/sqlite_prefs.cpp)
// serves its reads from it too.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/pref_store.h"

namespace vx {

// The variant's index is the kind stored on disk: 0 integer, 1 float, 2 string.
using PrefValue = std::variant<int32_t, float, std::string>;

// Every read is served from this map. It remembers which keys changed since the
// last flush so a file-backed store writes only those.
class MapPrefs : public PrefStore {
public:
    int32_t getInt(const std::string& key, int32_t def) const override { return get(key, def); }
    float getFloat(const std::string& key, float def) const override { return get(key, def); }
    std::string getString(const std::string& key, const std::string& def) const override { return get(key, def); }
    void setInt(const std::string& key, int32_t v) override { set(key, v); }
    void setFloat(const std::string& key, float v) override { set(key, v); }
    void setString(const std::string& key, const std::string& v) override { set(key, v); }
    bool hasKey(const std::string& key) const override { return values_.contains(key); }
    void deleteKey(const std::string& key) override {
        values_.erase(key);
        dirty_.insert(key);
    }
    void deleteAll() override {
        values_.clear();
        dirty_.clear();
        wiped_ = true;
    }
    void flush() override {
        dirty_.clear();
        wiped_ = false;
    }

protected:
    template <class T>
    T get(const std::string& key, const T& def) const {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        // A key written as one kind and read as another gives the reader's default.
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : def;
    }
    void set(const std::string& key, PrefValue v) {
        values_[key] = std::move(v);
        dirty_.insert(key);
    }

    std::unordered_map<std::string, PrefValue> values_;
    std::unordered_set<std::string> dirty_;
    bool wiped_ = false;  // every key removed since the last flush
};

}  // namespace vx
