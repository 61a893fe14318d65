#pragma once
// A headless engine with the renderer (null) and the interface installed, scenes from
// JSON, frames stepped with this frame's input, and a probe component that notes every
// pointer event it gets as "Object:event:pointerId".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/ui/event_data.h"
#include "tests/support/engine_fixture.h"

namespace vx::test {

inline std::vector<std::string>& uiNotes() {
    static std::vector<std::string> notes;
    return notes;
}

class UiProbe : public Component,
                public IPointerEnterHandler,
                public IPointerExitHandler,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler {
public:
    template <class V> void fields(V& v) {
        v.method("Poke", &UiProbe::Poke);
        v.method("PokeWith", &UiProbe::PokeWith);
        v.method("Say", &UiProbe::Say);
    }
    void OnPointerEnter(PointerEventData& e) override { note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { note("exit", e); }
    void OnPointerDown(PointerEventData& e) override { note("down", e); }
    void OnPointerUp(PointerEventData& e) override { note("up", e); }
    void OnPointerClick(PointerEventData& e) override { note("click", e); }
    void Poke() { uiNotes().push_back(name() + ":Poke"); }
    void PokeWith(int n) { uiNotes().push_back(name() + ":Poke" + std::to_string(n)); }
    void Say(std::string s) { uiNotes().push_back(name() + ":" + s); }

private:
    void note(const char* what, const PointerEventData& e) {
        uiNotes().push_back(name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
};

// RectTransform JSON for a box with its lower-left corner at (x, y) of the parent.
inline std::string box(float x, float y, float w, float h) {
    auto n = [](float f) { return std::to_string((int)f); };
    return R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           n(x) + ", " + n(y) + R"(], "sizeDelta": [)" + n(w) + ", " + n(h) + "]}";
}

// A full-screen overlay canvas that pointers reach, holding `children` (JSON objects).
inline std::string canvasScene(const std::string& children, int sortingOrder = 0, const std::string& name = "Canvas") {
    return R"({"objects": [)" + std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Canvas", "sortingOrder": )" +
           std::to_string(sortingOrder) + R"(}, {"type": "GraphicRaycaster"}], "children": [)" + children + "]}]}";
}

// A button with a probe, fading instantly so its tint shows the state at once.
inline std::string button(const std::string& name, float x, float y, float w = 200, float h = 100, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + box(x, y, w, h) +
           R"(, {"type": "Image"}, {"type": "Button", "colors": {"fadeDuration": 0})" + extra + R"(}, {"type": "UiProbe"}]})";
}

struct UiWorld : EngineFixture {
    UiWorld() {
        installBackends(engine);
        uiNotes().clear();
    }
    ~UiWorld() override {
        platform().mobile = false;
        engine.input.touchesAsMouse = false;
    }

    // One frame whose input `feed` gives (after the frame's input began).
    void frame(const std::function<void(Input&)>& feed = {}) {
        engine.inputFeeder = [&](Engine& en) {
            if (feed) feed(en.input);
        };
        engine.frame(1.0 / 60.0);
        engine.inputFeeder = nullptr;
    }
    void touchDown(long id, Vec2 p) { frame([&](Input& in) { in.touchDown(id, p); }); }
    void touchMove(long id, Vec2 p) { frame([&](Input& in) { in.touchMove(id, p); }); }
    void touchUp(long id, Vec2 p) { frame([&](Input& in) { in.touchUp(id, p); }); }
    void tap(Vec2 p) {
        touchDown(99, p);
        touchUp(99, p);
    }
    void key(Key k) {
        frame([&](Input& in) { in.keyEvent(k, true); });
        frame([&](Input& in) { in.keyEvent(k, false); });
    }
    void type(const std::string& s) { frame([&](Input& in) { in.text(s); }); }
    void mouseClick(Vec2 p) {
        frame([&](Input& in) {
            in.mouseMove(p);
            in.mouseButton(0, true);
        });
        frame([&](Input& in) { in.mouseButton(0, false); });
    }

    // The notes since the last call.
    std::vector<std::string> notes() {
        auto n = uiNotes();
        uiNotes().clear();
        return n;
    }

    template <class T> T* find(const std::string& name) {
        GameObject* g = GameObject::Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
};

using Notes = std::vector<std::string>;

}  // namespace vx::test
