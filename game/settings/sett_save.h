#pragma once
// The effect switches of the settings: bloom, image effects and the arcade look.
// Each pair of objects shows one switch's state; `cam` shows the looks at once.
#include "engine/core/engine.h"

namespace vx {

class SettSave : public Component {
public:
    Ref<GameObject> On, Off;              // bloom
    Ref<GameObject> cam;                  // the object with the bloom and arcade effects
    Ref<GameObject> fxOn, fxOff;          // image effects
    Ref<GameObject> arcadeOn, arcadeOff;  // arcade look

    template <class V> void fields(V& v) {
        v("On", On);
        v("Off", Off);
        v("cam", cam);
        v("fxOn", fxOn);
        v("fxOff", fxOff);
        v("arcadeOn", arcadeOn);
        v("arcadeOff", arcadeOff);
        v.method("ImgFx", &SettSave::ImgFx);
        v.method("Arcade", &SettSave::Arcade);
        v.method("UnArcade", &SettSave::UnArcade);
        v.method("Bloomed", &SettSave::Bloomed);
        v.method("BloomOff", &SettSave::BloomOff);
    }
    void Awake() override;
    void ImgFx(bool on);
    void Arcade() { write("Arcade", true); }
    void UnArcade() { write("Arcade", false); }
    void Bloomed() { write("Bloom", true); }
    void BloomOff() { write("Bloom", false); }

private:
    void write(const char* key, bool on);
    void show();
};

}  // namespace vx
