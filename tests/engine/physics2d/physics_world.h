#pragma once
// A headless engine with the physics backend, objects made in code, and a log of
// every contact and pointer callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/capsule_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/edge_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace vx::test {

// Lines "<frame> <object> <Event> <other object>", e.g. "12 Zone TriggerEnter Box".
std::vector<std::string>& callbackLog();

// Writes every callback it gets to the log, and checks that neither side is a
// destroyed component when it is called.
class ContactLog : public Component {
public:
    Collision2D last;  // the latest collision event's data (contacts not kept)
    Vec2 lastNormal{0};
    std::function<void(const std::string& event, Component* other)> react;

    void OnTriggerEnter2D(Collider2D& o) override { note("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { note("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { note("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override { collision("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { collision("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { collision("CollisionExit", c); }
    void OnMouseDown() override { pointer("MouseDown"); }
    void OnMouseUp() override { pointer("MouseUp"); }
    void OnMouseUpAsButton() override { pointer("MouseUpAsButton"); }
    void OnMouseDrag() override { pointer("MouseDrag"); }
    void OnMouseEnter() override { pointer("MouseEnter"); }
    void OnMouseOver() override { pointer("MouseOver"); }
    void OnMouseExit() override { pointer("MouseExit"); }

private:
    void note(const std::string& event, Component& other) {
        EXPECT_FALSE(destroyed()) << name() << " " << event;
        EXPECT_FALSE(other.destroyed()) << name() << " " << event;
        callbackLog().push_back(std::to_string(Time::frameCount()) + " " + name() + " " + event + " " + other.name());
        if (react) react(event, &other);
    }
    void collision(const std::string& event, const Collision2D& c) {
        last = c;
        lastNormal = c.contactCount() ? c.GetContact(0).normal : Vec2(0);
        note(event, *c.collider);
    }
    void pointer(const std::string& event) {
        EXPECT_FALSE(destroyed());
        callbackLog().push_back(std::to_string(Time::frameCount()) + " " + name() + " " + event);
    }
};

// Log lines without their frame number.
inline std::vector<std::string> events() {
    std::vector<std::string> out;
    for (auto& l : callbackLog()) out.push_back(l.substr(l.find(' ') + 1));
    return out;
}
inline int count(const std::string& line) {
    auto e = events();
    return (int)std::count(e.begin(), e.end(), line);
}

class PhysicsWorld : public EngineFixture {
protected:
    PhysicsWorld() {
        installBackends(engine);
        callbackLog().clear();
    }
    ~PhysicsWorld() override {
        // The layer matrix belongs to the process; leave it as found.
        ProjectSettings::get().collides.fill(~0u);
        pointerOverUi = nullptr;
        Physics2D::screenToWorld = nullptr;
    }
    // Whole frames of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
    GameObject* object(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
        auto* g = GameObject::Create(name, parent);
        g->transform.setPosition({pos.x, pos.y, 0});
        return g;
    }
    // A box collider, with a body of `type` unless `bodyless`; logs its callbacks.
    GameObject* box(const std::string& name, Vec2 pos, Vec2 size, std::optional<RigidbodyType2D> type, bool trigger = false) {
        auto* g = object(name, pos);
        if (type) g->AddComponent<Rigidbody2D>()->setBodyType(*type);
        auto* c = g->AddComponent<BoxCollider2D>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        g->AddComponent<ContactLog>();
        return g;
    }
    static Rigidbody2D& body(GameObject* g) { return *g->GetComponent<Rigidbody2D>(); }
    static Vec2 pos(GameObject* g) {
        Vec3 p = g->transform.position();
        return {p.x, p.y};
    }
};

}  // namespace vx::test
