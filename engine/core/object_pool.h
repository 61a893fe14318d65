#pragma once
// Copies of a template made ahead of time and handed out and back, so busy levels
// do not build objects mid-play. A taken copy is activated, so its OnEnable runs.
#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"

namespace vx {

class ObjectPool {
public:
    explicit ObjectPool(const Prefab& prefab, GameObject* parent = nullptr) : prefab_(prefab), parent_(parent) {}

    void WarmUp(int count) {
        for (int i = 0; i < count; ++i) makeIdle();
    }
    GameObject* Get(Vec3 position) {
        std::erase_if(idle_, [](const Ref<GameObject>& g) { return !g; });
        if (idle_.empty()) makeIdle();
        if (idle_.empty()) return nullptr;  // the template failed to build; the log says why
        GameObject* g = idle_.back().get();
        idle_.pop_back();
        g->transform.setPosition(position);
        g->SetActive(true);
        return g;
    }
    // Takes back only its own copies: a stranger put among them would be handed out
    // as if it were a copy of the template. False when it did not take `g`.
    bool Return(GameObject* g) {
        if (!g || g->destroyPending() || !owns(g)) return false;
        g->SetActive(false);
        if (std::find(idle_.begin(), idle_.end(), g) == idle_.end()) idle_.push_back(g);
        return true;
    }
    bool owns(const GameObject* g) const {
        return std::any_of(made_.begin(), made_.end(), [g](const Ref<GameObject>& m) { return m.get() == g; });
    }
    size_t idleCount() const { return idle_.size(); }

private:
    void makeIdle() {
        if (auto* g = Engine::current().instantiate(prefab_, parent_)) {
            g->SetActive(false);
            idle_.push_back(g);
            made_.push_back(g);
        }
    }
    const Prefab& prefab_;
    GameObject* parent_;
    std::vector<Ref<GameObject>> idle_;
    std::vector<Ref<GameObject>> made_;
};

}  // namespace vx
