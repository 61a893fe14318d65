/*
 * Sorts scenes into levels and named scenes by build index and name, and checks a whole build list
 * against the fixed slots. slotKind looks at the index alone; levelKind adds the build list,
 * turning down free slots and named scenes. layoutBreaches applies the same two tests to each
 * entry, and a static hook object receives it during static initialisation.
 */
#include "game/levels/scene_names.h"

#include "engine/core/engine.h"

namespace vx::Scenes {

bool startsWithName(const std::string& name, const std::string& prefix) {
    if (name.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (asciiLower(name[i]) != asciiLower(prefix[i])) return false;
    return true;
}

bool isNamedScene(const std::string& name) {
    for (const char* n : {Preload, Menu, Comics, Loader, Loader2, DevRoom})
        if (sameName(name, n)) return true;
    // Matched by prefix, so "Last2" counts too, and a level whose name begins that way would not
    // be taken for a level.
    return startsWithName(name, Last);
}

// The upper ends are tested in rising order, so each range needs only its last index: 102 is
// Normal, 103 Extra, 113 Secret.
LevelKind slotKind(int b) {
    if (b < kFirstNormal || b > kLastSecret) return LevelKind::None;
    if (b <= kLastNormal) return LevelKind::Normal;
    if (b <= kLastExtra) return LevelKind::Extra;
    return LevelKind::Secret;
}

LevelKind levelKind(int b) {
    auto& list = Engine::current().buildList();
    if (b < 0 || b >= (int)list.size() || list[(size_t)b].empty() || isNamedScene(list[(size_t)b].name))
        return LevelKind::None;
    return slotKind(b);
}

bool isPlayable(const Scene& scene) {
    // These are named scenes, which the next test turns down, so they must pass first.
    if (sameName(scene.name, DevRoom) || startsWithName(scene.name, Last)) return true;
    return slotKind(scene.buildIndex) != LevelKind::None && !isNamedScene(scene.name);
}

std::vector<std::string> layoutBreaches(const std::vector<BuildEntry>& list) {
    std::vector<std::string> out;
    auto at = [](size_t i) { return "index " + std::to_string(i); };
    // The shortest list that passes has 123 entries, indices 0 to 122.
    if (list.size() <= (size_t)kLastSecret)
        out.push_back("has " + std::to_string(list.size()) + " entries; the level slots run to index " +
                      std::to_string(kLastSecret) + " (null for a level not made yet)");
    if (list.empty() || !sameName(list[0].name, Preload)) out.push_back(at(0) + " must be \"Preload\"");
    for (size_t i = 0; i < list.size(); ++i) {
        const BuildEntry& e = list[i];
        const bool levelSlot = slotKind((int)i) != LevelKind::None;
        if (e.empty()) {
            if (!levelSlot) out.push_back(at(i) + " is free; only level slots (3 to 122) may be");
            continue;
        }
        if (levelSlot && isNamedScene(e.name))
            out.push_back(at(i) + " \"" + e.name + "\" is not a level; named scenes go after " +
                          std::to_string(kLastSecret));
        // Index 0 is left out because its own test above covers it.
        if (!levelSlot && i > 0 && !isNamedScene(e.name))
            out.push_back(at(i) + " \"" + e.name + "\" is outside the level slots but not a named scene");
        // Stops at the earliest match, so a name used three times gives two lines, both pointing
        // to the first.
        for (size_t j = 0; j < i; ++j)
            if (!list[j].empty() && sameName(list[j].name, e.name)) {
                out.push_back(at(i) + " \"" + e.name + "\" repeats " + at(j));
                break;
            }
    }
    return out;
}

static BuildListRuleHook fixedSlots(layoutBreaches);

}  // namespace vx::Scenes
