/*
 * Looks up link addresses by name and opens them, and offers helpers for data paths and localized
 * text. An empty string from link means that nothing is opened.
 */
#include "game/levels/outside.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/ui/text.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"

namespace vx::outside {

std::filesystem::path inDataFolder(const char* name) {
    const std::string& dir = Engine::current().options().dataDir;
    // Joining an empty folder with the name would give a path relative to the working directory.
    if (dir.empty()) return {};
    return std::filesystem::path(dir) / name;
}

void show(Text* text, const std::string& key) {
    if (!text) return;
    LanguageFont::apply(*text);
    text->text = localized(key);
}

std::string link(const std::string& name) {
    const auto text = Resources::readText("links.json");
    if (!text) return "";
    // With exceptions switched off, malformed text yields a discarded value, which fails the
    // is_object test below.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    // contains must come first: indexing a const object by an absent key is undefined.
    if (!doc.is_object() || !doc.contains("pages") || !doc["pages"].is_object()) return "";
    const auto& links = doc["pages"];
    if (!links.contains(name) || !links[name].is_string()) return "";
    std::string url = links[name];
    if (url.rfind("https://", 0) != 0) {
        Log::warning("link \"" + name + "\" is not an https address; not opened");
        return "";
    }
    return url;
}

bool openLink(const std::string& name) {
    const std::string url = link(name);
    return !url.empty() && platform().openUrl(url);
}

}  // namespace vx::outside
