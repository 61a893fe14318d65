#pragma once
// A level's world on a headless engine with every backend, heard through the OpenAL
// loopback device, with keys pressed and released between frames, and small rooms
// built from the game's own templates.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/pref_store.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/localization/localization_manager.h"
#include "tests/engine/audio/audio_world.h"

namespace vx::test {

// A block of solid ground of the given size, centred at (x, y).
inline std::string ground(float x, float y, float w, float h = 1) {
    const std::string pos = "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
    const std::string size = "[" + std::to_string(w) + ", " + std::to_string(h) + "]";
    return R"({"template": "templates/ground", "position": )" + pos + R"(, "components": [{"type": "BoxCollider2D", "size": )" +
           size + R"(}, {"type": "SpriteRenderer", "size": )" + size + "}]}";
}

// The player's body and looks at (x, y) with the movement and controller named
// (extra fields of each may follow the type, as `"type": "PlayerMovement", "jumpForce": 10`).
inline std::string player(float x, float y, const std::string& movement = R"("type": "PlayerMovement")",
                          const std::string& controller = R"("type": "PlayerController")") {
    return R"({"template": "templates/player_base", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{)" + movement + "}, {" + controller + "}]}";
}

// A scene of the objects given, with the camera of every level.
inline std::string room(std::initializer_list<std::string> objects) {
    std::string s = R"({"objects": [{"template": "templates/camera"})";
    for (auto& o : objects) s += ", " + o;
    return s + "]}";
}

class PlayWorld : public AudioWorld {
protected:
    void SetUp() override {
        AudioWorld::SetUp();
        installBackends(engine);  // the loopback stays: audio is installed only when missing
        useGameProject();
        engine.runStartHooks();
        engine.inputFeeder = [this](Engine& e) {
            for (auto& [k, pressed] : keys_) e.input.keyEvent(k, pressed);
            keys_.clear();
            for (auto& [at, pressed] : mouse_) {
                e.input.mouseMove(at);
                if (pressed) e.input.mouseButton(0, *pressed);
            }
            mouse_.clear();
            if (!typed_.empty()) e.input.text(typed_);
            typed_.clear();
        };
    }

    // The language table loaded as the start-up scene would load it, so texts read
    // as a player sees them rather than as missing keys.
    void useLanguage(const std::string& name) {
        LocalizationManager* table = LocalizationManager::Instance();
        frames(1);  // its start-up settles on the stored language first
        table->isReady = false;
        table->LoadLocalizedText(name);
        for (int i = 0; i < 30 && !table->isReady; ++i) frames(1);
        ASSERT_TRUE(table->isReady) << name;
    }

    // Key changes reach the input state at the start of the next frame.
    void down(Key k) { keys_.push_back({k, true}); }
    void up(Key k) { keys_.push_back({k, false}); }
    // The mouse at a screen point, its left button pressed or let go, with the next frame.
    void mouse(Vec2 at, bool pressed) { mouse_.push_back({at, pressed}); }
    // The mouse moved there, its buttons as they were.
    void mouseTo(Vec2 at) { mouse_.push_back({at, std::nullopt}); }
    // Text typed on the keyboard, arriving with the next frame.
    void type(const std::string& s) { typed_ += s; }
    // Down for one frame, released at the start of the next.
    void tap(Key k) {
        down(k);
        frames(1);
        up(k);
    }
    // Runs frames until `done` holds, at most `limit`; the frames run.
    template <class F> int framesUntil(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    GameObject* object(const std::string& name) const { return GameObject::Find(name); }
    template <class T> T* the(const std::string& name = "Player") const {
        auto* g = object(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    Vec2 velocity() const { return the<Rigidbody2D>()->velocity(); }
    Vec3 position() const { return object("Player")->transform.position(); }
    int jumps() { return engine.prefs().getInt("jumps"); }

private:
    std::vector<std::pair<Key, bool>> keys_;
    std::vector<std::pair<Vec2, std::optional<bool>>> mouse_;
    std::string typed_;
};

}  // namespace vx::test
