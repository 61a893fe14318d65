#pragma once
// Typed events that code subscribes to, and designer bindings from scene data.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace vx {

// Listeners run in subscription order. A delivery works on a snapshot: listeners
// added during it first run at the next one, removed ones still run this time.
// The list is never changed in place: adding or removing makes a new one, so a
// delivery only holds on to the list it started with and costs no allocation
// (the frame's own events are delivered every frame, listeners change rarely).
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    int add(Fn fn) {
        auto next = copy();
        next->push_back({++next_, std::move(fn)});
        list_ = std::move(next);
        return next_;
    }
    void remove(int id) {
        if (!list_) return;
        auto next = copy();
        std::erase_if(*next, [id](auto& e) { return e.id == id; });
        list_ = std::move(next);
    }
    void clear() { list_.reset(); }
    size_t size() const { return list_ ? list_->size() : 0; }
    void invoke(Args... args) const {
        const auto snapshot = list_;
        if (!snapshot) return;
        for (auto& e : *snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::shared_ptr<std::vector<Entry>> copy() const {
        return list_ ? std::make_shared<std::vector<Entry>>(*list_) : std::make_shared<std::vector<Entry>>();
    }
    std::shared_ptr<const std::vector<Entry>> list_;
    int next_ = 0;
};

using BindingArgValue = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

// One designer binding: call `method` of `component` on `target`, with `arg` or,
// when `arg` is empty, with the event's own value.
struct Binding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    BindingArgValue arg;
};

// A designer event (a button's click, a slider's change): bindings from the scene
// plus listeners added by code.
template <class T = void>
class UEvent;

// Calls one binding; logs and returns false when its target or method is gone.
bool invokeBinding(const Binding& b, const BindingArgValue& eventArg);

template <>
class UEvent<void> {
public:
    std::vector<Binding> bindings;
    Event<> listeners;
    int AddListener(std::function<void()> fn) { return listeners.add(std::move(fn)); }
    void RemoveAllListeners() { listeners.clear(); }
    void Invoke() const {
        for (auto& b : bindings) invokeBinding(b, std::monostate{});
        listeners.invoke();
    }
};

template <class T>
class UEvent {
public:
    std::vector<Binding> bindings;
    Event<T> listeners;
    int AddListener(std::function<void(T)> fn) { return listeners.add(std::move(fn)); }
    void RemoveAllListeners() { listeners.clear(); }
    void Invoke(T v) const {
        for (auto& b : bindings) invokeBinding(b, BindingArgValue(v));
        listeners.invoke(v);
    }
};

}  // namespace vx
