#pragma once
// Sequences: routines that run across frames, written as C++20 coroutines.
//
//   Seq Door::Blink() {
//       for (;;) { co_await wait(0.5f); flip(); }
//   }
//   StartCoroutine(Blink());
#include "engine/core/std_compat.h"  // <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace vx {

class Component;

enum class WaitKind { None, Scaled, Real, NextFrame, EndOfFrame, FixedStep, Until, While, Child };

struct SeqState;

class Seq {
public:
    struct promise_type {
        SeqState* state = nullptr;  // set when the scheduler owns the routine
        WaitKind kind = WaitKind::None;
        double until = 0;
        long frame = 0;  // the frame it suspended in
        std::unique_ptr<std::function<bool()>> cond;
        Seq get_return_object() { return Seq(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Seq() = default;
    explicit Seq(Handle h) : h_(h) {}
    Seq(Seq&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Seq& operator=(Seq&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Seq(const Seq&) = delete;
    ~Seq() {
        if (h_) h_.destroy();
    }
    Handle release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }
    explicit operator bool() const { return (bool)h_; }

    // Awaiting a sequence runs it as a nested routine and resumes when it ends.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// A running sequence; empty when it has ended or was stopped.
class SeqHandle {
public:
    SeqHandle() = default;
    explicit SeqHandle(std::weak_ptr<SeqState> s) : s_(std::move(s)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    std::shared_ptr<SeqState> state() const { return s_.lock(); }

private:
    std::weak_ptr<SeqState> s_;
};

// What a routine can wait for. Kept trivially copyable on purpose: g++ 12 copies a
// temporary awaiter bitwise and destroys both copies, so the condition travels as
// a bare pointer that the routine adopts when it suspends. Always co_await it.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()>* cond = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Seq::promise_type> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double scaledSeconds) { return {WaitKind::Scaled, scaledSeconds}; }
inline WaitAwaiter waitReal(double realSeconds) { return {WaitKind::Real, realSeconds}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0}; }
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0}; }
inline WaitAwaiter nextFixedStep() { return {WaitKind::FixedStep, 0}; }
// The condition is a lambda that captures by reference ([&], [this]): what it reads
// lives in the routine's frame anyway. A capture by value that owns something (a
// shared_ptr, a string) is refused, because g++ 12 would destroy it twice.
template <class F> WaitAwaiter waitUntil(F c) {
    static_assert(std::is_trivially_destructible_v<F>, "waitUntil: capture by reference, not by owning value");
    return {WaitKind::Until, 0, new std::function<bool()>(c)};
}
template <class F> WaitAwaiter waitWhile(F c) {
    static_assert(std::is_trivially_destructible_v<F>, "waitWhile: capture by reference, not by owning value");
    return {WaitKind::While, 0, new std::function<bool()>(c)};
}

}  // namespace vx
