#pragma once
// Typed events that code subscribes to, and designer bindings from scene data.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace vx {

// Listeners run in subscription order. A delivery works on a snapshot: listeners
// added during it first run at the next one, removed ones still run this time.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    int add(Fn fn) {
        list_.push_back({++next_, std::move(fn)});
        return next_;
    }
    void remove(int id) { std::erase_if(list_, [id](auto& e) { return e.id == id; }); }
    void clear() { list_.clear(); }
    size_t size() const { return list_.size(); }
    void invoke(Args... args) const {
        auto snapshot = list_;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> list_;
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
