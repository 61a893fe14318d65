#pragma once
// The language table of the running game: one JSON file per language in the
// streaming-assets folder, {"items": [{"key": ..., "value": ...}, ...]}.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "game/core/singleton.h"

namespace vx {

struct LocalizationItem {
    std::string key, value;
};
struct LocalizationData {
    std::vector<LocalizationItem> items;
};

class LocalizationManager : public Singleton<LocalizationManager> {
public:
    bool isReady = false;
    std::string fileName;  // the language being loaded

    void Start() override;

    // "404" for a key the table lacks, and for every key while loading.
    std::string GetLocalizedValue(const std::string& key) const;
    bool GetIsReady() const { return isReady; }
    // Loads another language into a fresh table.
    void LoadLocalizedText(const std::string& fileName);

    // The languages whose files ship: the names of the ".json" files of the
    // streaming-assets folder, read afresh each time.
    static std::vector<std::string> languages();
    // The preference "Language" as a safe name for paths: a language we ship. An
    // empty preference takes the system language; any other unknown name is
    // replaced by "English" (with a log line). Writes back what it settles on.
    static std::string currentLanguage();
    // The system's language as one of ours ("Russian" or "English").
    static std::string systemLanguage();
    // `name` when it is a language we ship, else "English" with a log line.
    static std::string shippedOrEnglish(const std::string& name);
    // Reads a language file; a malformed file gives no items, a malformed item is
    // skipped, each with a log line.
    static LocalizationData parse(const std::string& text, const std::string& file);

private:
    Seq load(std::string file);
    std::unordered_map<std::string, std::string> localizedText;
    SeqHandle loading_;
};

// The current table's text for `key`: "404" for a missing key and while there is no table.
inline std::string localized(const std::string& key) {
    auto* lm = LocalizationManager::current();
    return lm ? lm->GetLocalizedValue(key) : "404";
}

}  // namespace vx
