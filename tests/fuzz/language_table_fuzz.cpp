// libFuzzer target: any bytes given as a language file give a table (perhaps
// empty) and at most a line or two in the log.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "game/localization/localization_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (vx::Log::setQuiet(true), true);
    (void)quiet;
    auto table = vx::LocalizationManager::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    for (auto& item : table.items) (void)item.key.size();
    return 0;
}
