#include "engine/io/resources.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/names.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    fs::file_type type;  // of the link's target
    bool link;           // a symbolic link: where it leads is checked on every lookup
};
// A folder's entries by lower-case name; names that differ only in case share a slot.
using Listing = std::unordered_map<std::string, std::vector<Entry>>;

struct State {
    bool initialised = false;
    fs::path root;
    fs::path realRoot;  // canonical, empty when the folder does not exist
    std::unordered_map<std::string, Listing> listings;  // by real path relative to the root
    std::optional<std::unordered_map<std::string, std::string>> aliases;  // by key(): read on first use
};

State& state() {
    static State s;
    return s;
}

fs::path defaultRoot() {
    if (const char* env = std::getenv("VX_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec)
        for (const fs::path& dir : {exeDir, exeDir.parent_path()})
            if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
    return "assets";
}

State& ready() {
    State& s = state();
    if (!s.initialised) Resources::setRoot(defaultRoot());
    return s;
}

const Listing& listing(State& s, const std::string& rel) {
    auto it = s.listings.find(rel);
    if (it != s.listings.end()) return it->second;
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator d(s.realRoot / rel, ec), end; !ec && d != end; d.increment(ec)) {
        // The folder listing already tells files, folders and links apart; only a
        // link's target costs a look of its own.
        std::error_code statusEc;
        const bool link = d->is_symlink(statusEc);
        const fs::file_type type = link                           ? d->status(statusEc).type()
                                 : d->is_directory(statusEc)      ? fs::file_type::directory
                                 : d->is_regular_file(statusEc)   ? fs::file_type::regular
                                                                  : d->symlink_status(statusEc).type();
        entries.push_back({d->path().filename().string(), type, link});
    }
    // Sorted, so which of two names that differ only in case wins does not depend on the file system.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    Listing& out = s.listings[rel];
    for (Entry& e : entries) out[asciiLower(e.name)].push_back(std::move(e));
    return out;
}

const Entry* lookup(const Listing& dir, const std::string& name) {
    auto it = dir.find(asciiLower(name));
    if (it == dir.end()) return nullptr;
    for (const Entry& e : it->second)
        if (e.name == name) return &e;
    return &it->second.front();
}

// The components of a resource path, or nothing (with a warning) when the path
// could reach outside the assets folder. Backslashes count as separators too.
std::optional<std::vector<std::string>> split(const std::string& path) {
    if (path.empty()) return std::nullopt;
    if (path[0] == '/' || path[0] == '\\') {
        Log::warning("Resource path refused (absolute): " + path);
        return std::nullopt;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = std::min(path.find_first_of("/\\", start), path.size());
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            Log::warning("Resource path refused (\"..\"): " + path);
            return std::nullopt;
        }
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    if (parts.empty()) return std::nullopt;
    return parts;
}

// A path's components as one lower-case name, the form the alias table is keyed by.
std::string key(const std::vector<std::string>& parts) {
    std::string k;
    for (const std::string& p : parts) k += (k.empty() ? "" : "/") + asciiLower(p);
    return k;
}

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool within(const fs::path& p, const fs::path& root) {
    auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    return r == root.end();
}

std::optional<fs::path> find(const std::vector<std::string>& parts, const std::vector<std::string>& extensions,
                             const std::string& shown) {
    State& s = ready();
    if (s.realRoot.empty()) return std::nullopt;
    std::string rel;
    bool linked = false;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const Entry* e = lookup(listing(s, rel), parts[i]);
        if (!e || e->type != fs::file_type::directory) return std::nullopt;
        rel += (rel.empty() ? "" : "/") + e->name;
        linked = linked || e->link;
    }
    const Listing& dir = listing(s, rel);
    const Entry* file = lookup(dir, parts.back());
    for (size_t i = 0; (!file || file->type != fs::file_type::regular) && i < extensions.size(); ++i)
        file = lookup(dir, parts.back() + extensions[i]);
    if (!file || file->type != fs::file_type::regular) return std::nullopt;

    fs::path found = s.realRoot / rel / file->name;
    // Listed names are never "." or "..", and the root is canonical: a path without a
    // link on the way cannot lead outside, so only linked paths are resolved.
    if (!linked && !file->link) return found;
    std::error_code ec;
    fs::path real = fs::canonical(found, ec);
    if (ec) return std::nullopt;
    if (!within(real, s.realRoot)) {
        Log::warning("Resource path refused (leads outside the assets folder): " + shown);
        return std::nullopt;
    }
    return found;
}

template <class Container>
std::optional<Container> readFile(const fs::path& path) {
    // Read in one go at the size the file has: not a character at a time.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    Container out((size_t)size, 0);
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return std::nullopt;
    return out;
}

// The root's alias table; a line that is not "name = target" is skipped with a warning.
const std::unordered_map<std::string, std::string>& aliases(State& s) {
    if (s.aliases) return *s.aliases;
    s.aliases.emplace();
    auto file = find({"aliases.txt"}, {}, "aliases.txt");
    auto text = file ? readFile<std::string>(*file) : std::nullopt;
    if (!text) return *s.aliases;
    size_t start = 0;
    while (start < text->size()) {
        const size_t end = std::min(text->find('\n', start), text->size());
        const std::string line = trimmed(text->substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        auto name = eq == std::string::npos ? std::nullopt : split(trimmed(line.substr(0, eq)));
        auto target = name ? split(trimmed(line.substr(eq + 1))) : std::nullopt;
        if (!target) {
            Log::warning("aliases.txt: skipped \"" + line + "\"");
            continue;
        }
        s.aliases->emplace(key(*name), key(*target));
    }
    return *s.aliases;
}

}  // namespace

void Resources::setRoot(const fs::path& root) {
    State& s = state();
    s.initialised = true;
    s.root = root;
    std::error_code ec;
    s.realRoot = fs::canonical(root, ec);
    if (ec) s.realRoot.clear();
    s.listings.clear();
    s.aliases.reset();
}

const fs::path& Resources::root() { return ready().root; }

std::optional<fs::path> Resources::resolve(const std::string& path, const std::vector<std::string>& extensions) {
    auto parts = split(path);
    if (!parts) return std::nullopt;
    if (auto found = find(*parts, extensions, path)) return found;
    const auto& table = aliases(ready());
    auto alias = table.find(key(*parts));
    if (alias == table.end()) return std::nullopt;
    return find(*split(alias->second), extensions, path);
}

std::optional<std::string> Resources::readText(const std::string& path, const std::vector<std::string>& extensions) {
    auto file = resolve(path, extensions);
    if (!file) return std::nullopt;
    return readFile<std::string>(*file);
}

std::optional<std::vector<unsigned char>> Resources::readBytes(const std::string& path,
                                                              const std::vector<std::string>& extensions) {
    auto file = resolve(path, extensions);
    if (!file) return std::nullopt;
    return readFile<std::vector<unsigned char>>(*file);
}

bool Resources::exists(const std::string& path, const std::vector<std::string>& extensions) {
    return resolve(path, extensions).has_value();
}

std::shared_ptr<FileRequest> requestStreamingFile(const std::string& relativePath) {
    auto request = std::make_shared<FileRequest>();
    std::optional<fs::path> file;
    if (auto parts = split(relativePath)) {
        parts->insert(parts->begin(), "StreamingAssets");
        file = find(*parts, {}, "StreamingAssets/" + relativePath);
    }
    // The streaming files are small and on local disk: read at once, a waiting sequence
    // goes on in the same frame instead of a frame or two later.
    if (!file) {
        request->error_ = "Streaming file not found: " + relativePath;
    } else if (auto text = readFile<std::string>(*file)) {
        request->text_ = std::move(*text);
        request->ok_ = true;
    } else {
        request->error_ = "Cannot read streaming file " + file->string();
    }
    request->done_ = true;
    return request;
}

}  // namespace vx
