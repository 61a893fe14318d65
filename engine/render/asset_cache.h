#pragma once
// Assets by their real file: loading the same file twice gives the same object.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/resources.h"

namespace vx {

// `Keep` holds every asset for the rest of the run (materials keep colours set at
// start-up); otherwise an asset lives while something uses it.
template <class T, bool Keep = false>
class AssetCache {
public:
    template <class LoadFn>
    std::shared_ptr<T> load(const std::string& path, const std::vector<std::string>& extensions, LoadFn&& fn) {
        auto file = Resources::resolve(path, extensions);
        if (!file) return nullptr;
        const std::string key = file->string();
        if (auto it = map_.find(key); it != map_.end())
            if (auto p = lock(it->second)) return p;
        std::shared_ptr<T> p = fn(*file);
        if (p) map_[key] = p;
        return p;
    }

private:
    using Slot = std::conditional_t<Keep, std::shared_ptr<T>, std::weak_ptr<T>>;
    static std::shared_ptr<T> lock(const Slot& s) {
        if constexpr (Keep) return s;
        else return s.lock();
    }
    std::unordered_map<std::string, Slot> map_;
};

// The whole file, or nothing.
std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& file);

}  // namespace vx
