/*
 * Forwards each call to the preference store of the engine that is current at that moment, so
 * components need no reference to the engine or the store.
 */
#pragma once
// The preference store as components call it.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/pref_store.h"

namespace vx::PlayerPrefs {
// The current engine is looked up on each call and not kept, so one must be current before any of
// these functions is used.
inline int GetInt(const std::string& k, int def = 0) { return Engine::current().prefs().getInt(k, def); }
inline float GetFloat(const std::string& k, float def = 0.f) { return Engine::current().prefs().getFloat(k, def); }
inline std::string GetString(const std::string& k, const std::string& def = "") {
    return Engine::current().prefs().getString(k, def);
}
inline void SetInt(const std::string& k, int v) { Engine::current().prefs().setInt(k, v); }
inline void SetFloat(const std::string& k, float v) { Engine::current().prefs().setFloat(k, v); }
inline void SetString(const std::string& k, const std::string& v) { Engine::current().prefs().setString(k, v); }
inline bool HasKey(const std::string& k) { return Engine::current().prefs().hasKey(k); }
inline void DeleteKey(const std::string& k) { Engine::current().prefs().deleteKey(k); }
inline void DeleteAll() { Engine::current().prefs().deleteAll(); }
// Durability covers the writes made before this call; later ones need another Save.
inline void Save() { Engine::current().prefs().flush(); }
}  // namespace vx::PlayerPrefs
