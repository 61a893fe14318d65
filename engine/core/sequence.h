#pragma once
// Sequences: routines that run across frames, written as C++20 coroutines.
//
//   Seq Door::Blink() {
//       for (;;) { co_await wait(0.5f); flip(); }
//   }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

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
        std::function<bool()> cond;
        std::shared_ptr<SeqState> child;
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

// What a routine can wait for.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Seq::promise_type> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double scaledSeconds) { return {WaitKind::Scaled, scaledSeconds, {}}; }
inline WaitAwaiter waitReal(double realSeconds) { return {WaitKind::Real, realSeconds, {}}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitAwaiter nextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
inline WaitAwaiter waitUntil(std::function<bool()> c) { return {WaitKind::Until, 0, std::move(c)}; }
inline WaitAwaiter waitWhile(std::function<bool()> c) { return {WaitKind::While, 0, std::move(c)}; }

}  // namespace vx
