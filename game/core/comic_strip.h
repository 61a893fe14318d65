#pragma once
#include "engine/core/engine.h"

namespace vx {

// A comic page whose panels appear one after another, by themselves or at a key,
// click or tap; after the last one the game moves on.
class ComicStrip : public Component {
public:
    std::vector<Ref<GameObject>> panels;
    float panelTime = 2.5f;  // seconds a panel stands before the next appears
    std::string nextScene = "Menu";
    template <class V> void fields(V& v) {
        v("panels", panels);
        v("panelTime", panelTime);
        v("nextScene", nextScene);
    }
    void Start() override;
    void Update() override;

    int shown() const { return shown_; }

private:
    void advance();
    int shown_ = 0;
    double timer_ = 0;
    bool leaving_ = false;
};

}  // namespace vx
