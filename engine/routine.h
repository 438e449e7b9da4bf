#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a routine waits for between two of its steps. Every wait lasts at least until the next
// frame (seconds(0) and an already true condition included); only endOfFrame may end in the frame
// it began.
namespace wait {
struct Seconds {  // scaled game seconds: stands still while timeScale is 0
    double seconds;
};
struct RealSeconds {  // real seconds, unaffected by timeScale
    double seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct Until {  // checked once a frame after Update
    std::function<bool()> condition;
};
inline Seconds seconds(double s) {
    return {s};
}
inline RealSeconds realSeconds(double s) {
    return {s};
}
inline NextFrame nextFrame() {
    return {};
}
inline EndOfFrame endOfFrame() {
    return {};
}
inline Until until(std::function<bool()> condition) {
    return {std::move(condition)};
}
}  // namespace wait

// A step routine: a coroutine owned by a behaviour and driven by the world's frame loop.
//   Routine Blink() { while (true) { toggle(); co_await wait::seconds(0.5); } }
//   StartRoutine(Blink());
// `co_await` of another Routine runs it as a sub-routine at once and resumes in the step in which
// it finishes. An exception escaping any step is logged with the owner's class name and ends the
// whole routine (sub-routines included); the owner's other routines go on.
class Routine {
  public:
    enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double duration = 0;  // seconds asked for by the last wait
        double resumeAt = 0;  // game or real time, by waitKind
        long waitFrame = 0;   // frame in which the wait began
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(wait::Seconds w);
        std::suspend_always await_transform(wait::RealSeconds w);
        std::suspend_always await_transform(wait::NextFrame);
        std::suspend_always await_transform(wait::EndOfFrame);
        std::suspend_always await_transform(wait::Until w);
        std::suspend_always await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() { return std::exchange(handle_, {}); }
    // Frees a released frame and the sub-routines it is waiting on, innermost first.
    static void destroyChain(Handle h);
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

class Behaviour;

// Names one started routine; stopping through it is safe after the routine has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(Behaviour* owner, long id, std::weak_ptr<void> ownerAlive)
        : owner_(owner), id_(id), ownerAlive_(std::move(ownerAlive)) {}
    bool running() const;
    void stop() const;
    long id() const { return id_; }

  private:
    Behaviour* owner_ = nullptr;
    long id_ = 0;
    std::weak_ptr<void> ownerAlive_;
};

}  // namespace engine
