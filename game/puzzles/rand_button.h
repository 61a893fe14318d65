#pragma once
// The button that shuffles the grid: down look while pressed. (The keyboard works it
// through a Slot on the same object.)
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/event_data.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace vx {

class ReRandom;

class RandButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void showUp();

    template <class V> void fields(V& v) {
        v("Main", Main);
        v("Imgs", Imgs);
    }

protected:
    Ref<ReRandom> Main;
    std::vector<Asset<Sprite>> Imgs;  // up, down
    Ref<Image> Rndr;

private:
    void show(size_t look);
};

}  // namespace vx
