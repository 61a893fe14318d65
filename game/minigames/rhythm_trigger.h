#pragma once
// The dance mat: stand on it and press E, and the dance begins (its game object is
// switched on and the mat goes).
#include <string>

#include "engine/core/engine.h"
#include "engine/render/text_mesh.h"
#include "game/touch/usable.h"

namespace vx {

class RhythmTrigger : public Component, public Usable {
public:
    Ref<GameObject> _rhythmGame;  // starts inactive
    Ref<TextMesh> _text;          // the mat's caption

    template <class V> void fields(V& v) {
        v("_rhythmGame", _rhythmGame);
        v("_text", _text);
    }

    bool InZone() const { return _inZone; }
    bool InRange() const override { return _inZone && !_activated; }
    void Activate();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void show(const std::string& line);
    std::string _normalLine, _useLine, _readyLine;
    bool _inZone = false, _activated = false;
};

}  // namespace vx
