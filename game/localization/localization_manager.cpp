/*
 * Settles which language the game uses and holds its table of texts. Start claims the single
 * instance, resolves the preference and launches a coroutine that reads the JSON file, parses it
 * and fills the map that GetLocalizedValue searches. Language names pass through shippedOrEnglish
 * before they become file names. A new load stops the previous one first, since both would write
 * to the same map.
 */
#include "game/localization/localization_manager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"

namespace vx {

namespace {
const char* const kFallback = "English";
}  // namespace

std::vector<std::string> LocalizationManager::languages() {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(Resources::root() / "StreamingAssets", ec))
        if (e.path().extension() == ".json" && e.is_regular_file(ec)) names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the list stable between calls.
    std::sort(names.begin(), names.end());
    return names;
}

// The language name goes into file paths, so only our own names pass.
std::string LocalizationManager::shippedOrEnglish(const std::string& name) {
    const auto shipped = languages();
    if (std::find(shipped.begin(), shipped.end(), name) != shipped.end()) return name;
    Log::warning("Language \"" + name + "\" is not one we ship; using " + kFallback);
    // Returned even when no English file is there, so the load itself can still fail.
    return kFallback;
}

// The locale the user set for messages, as the desktop conventions give it.
std::string LocalizationManager::systemLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        // The first variable that is set decides, by its first two letters: "ru_RU.UTF-8" gives
        // Russian, "de_DE" English, and later variables are not consulted.
        return (v[0] == 'r' || v[0] == 'R') && (v[1] == 'u' || v[1] == 'U') ? "Russian" : kFallback;
    }
    return kFallback;
}

std::string LocalizationManager::currentLanguage() {
    std::string stored = PlayerPrefs::GetString("Language");
    std::string lang = stored.empty() ? systemLanguage() : shippedOrEnglish(stored);
    // Code that reads the preference directly, such as the fonts and localized images, relies on
    // this write. A stored name with no file is replaced by "English" here.
    if (lang != stored) PlayerPrefs::SetString("Language", lang);
    return lang;
}

void LocalizationManager::Start() {
    // A second service (the start-up scene opened again) leaves the first one its table.
    if (!claimInstance()) {
        Object::Destroy(gameObject);
        return;
    }
    // Read before currentLanguage, which may overwrite the preference, so the log shows what was
    // really stored.
    std::string stored = PlayerPrefs::GetString("Language");
    Log::info("Language: " + stored);
    if (stored.empty()) Log::info("null lang");
    fileName = currentLanguage();
    Object::DontDestroyOnLoad(gameObject);
    LoadLocalizedText(fileName);
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? "404" : it->second;
}

void LocalizationManager::LoadLocalizedText(const std::string& name) {
    fileName = shippedOrEnglish(name);
    StopCoroutine(loading_);
    loading_ = StartCoroutine(load(fileName));
}

LocalizationData LocalizationManager::parse(const std::string& text, const std::string& file) {
    LocalizationData data;
    // The last argument turns exceptions off; bad JSON comes back as a discarded value, tested
    // first below.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) {
        Log::error(file + ": not a language table ({\"items\": [{\"key\": ..., \"value\": ...}]}); no texts loaded");
        return data;
    }
    int bad = 0;
    for (auto& item : doc["items"]) {
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
            !item["value"].is_string()) {
            ++bad;
            continue;
        }
        data.items.push_back({item["key"].get<std::string>(), item["value"].get<std::string>()});
    }
    if (bad) Log::warning(file + ": " + std::to_string(bad) + " entries without a text key and value skipped");
    return data;
}

// Takes the name by value, because a coroutine can outlive the caller's string once it suspends.
Seq LocalizationManager::load(std::string name) {
    localizedText.clear();
    std::string file = name + ".json";
    auto request = requestStreamingFile(file);
    // A table read at once is ready in this very frame: the start-up scene then opens
    // the menu at the end of its first frame instead of waiting a frame for us.
    if (!request->done()) co_await waitUntil([&request] { return request->done(); });
    if (!request->ok()) {
        Log::error("No Language! Error: " + request->error());
    } else {
        int repeats = 0;
        std::string firstRepeat;
        // emplace leaves an existing key untouched and reports false; the counter then goes up,
        // and only the step from 0 to 1 records the key for the log.
        for (auto& item : parse(request->text(), file).items)
            if (!localizedText.emplace(item.key, item.value).second && !repeats++) firstRepeat = item.key;
        if (repeats)
            Log::warning(file + ": " + std::to_string(repeats) + " repeated keys (first \"" + firstRepeat +
                         "\"); the first entry of each is kept");
        Log::info("data loaded: " + std::to_string(localizedText.size()));
    }
    // Set after a failure too, so code waiting for readiness goes on, with "404" for its texts.
    isReady = true;
}

VX_COMPONENT(LocalizationManager)

}  // namespace vx
