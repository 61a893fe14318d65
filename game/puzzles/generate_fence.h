#pragma once
// Four digits shown behind a fence of alternating pieces. The slots are compared
// every frame, so the door opens the moment the last one is right.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

class GenerateFence : public Component {
public:
    int code1 = 0, code2 = 0, code3 = 0, code4 = 0;

    void Start() override;
    void Update() override;

    template <class V> void fields(V& v) {
        v("text", text);
        v("code", code);
        v("first", first);
        v("second", second);
        v("countX", countX);
        v("countY", countY);
        v("step", step);
        v("x", x);
        v("y", y);
        v("pr", pr);
    }

protected:
    Ref<Text> text;
    std::vector<Ref<Text>> code;  // the four slots
    Asset<Prefab> first, second;
    float countX = 0, countY = 0;
    float step = 0.125f;
    float x = 0, y = 0;  // the corner the fence grows from
    float minY = 0;
    bool pr = true;      // whether the first template comes next
    Ref<Door> door;

private:
    void build();
};

}  // namespace vx
