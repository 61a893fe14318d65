/*
 * Drives a world of objects and components: a call to frame advances the clock, runs starts, fixed
 * steps, updates and sequences, lets the systems render, and then removes what was destroyed and
 * brings in waiting scenes. Scenes, prefab instances and copies all enter through adopt, which
 * registers a whole batch before its components wake. owned_ holds the memory, while objects_,
 * components_ and pendingStart_ hold plain pointers into it, so flushDestroyed sweeps those lists
 * first and frees last. Sequences are coroutines kept on a stack per SeqState and resumed by
 * phase, tied to the life token of the component that started them.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/hierarchy_stamp.h"
#include "engine/core/log.h"
#include "engine/core/names.h"
#include "engine/core/prefab.h"
#include "engine/io/json_doc.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/io/scene_file.h"

namespace vx {

// What a loading thread hands back to the main thread. The operation and the reading thread each
// hold a share, so it outlives whichever finishes first; the mutex guards the fields below it.
struct AsyncOperation::Job {
    std::mutex mutex;
    bool done = false;
    bool missing = false;
    std::shared_ptr<JsonDoc> doc;
};

// ---- sequences ----

struct SeqState {
    Component* owner = nullptr;
    // Expires when the owner is torn down, which is how a sequence is found to be orphaned without
    // touching the owner pointer.
    std::weak_ptr<char> ownerLife;
    std::vector<Seq::Handle> stack;  // nested routines; the back one is running
    bool stopped = false;
    // True while drive is inside this sequence; the sweeps over seqs_ leave such an entry in the
    // list.
    bool running = false;
    // Innermost routine first, because a nested frame may refer to locals of the routine that
    // awaits it.
    ~SeqState() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    }
    // Stopping only sets a flag. The coroutine frames live on until the last shared pointer to
    // this state goes.
    bool finished() const { return stopped || stack.empty(); }
};

// The handle holds the state weakly, so it also answers false once the engine has dropped the
// sequence.
bool SeqHandle::running() const {
    auto s = s_.lock();
    return s && !s->finished();
}

// Nothing is stored or passed on: a nested routine that throws is logged and ends, and its parent
// then continues as if it had finished normally.
void Seq::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("a sequence failed: ") + e.what());
    } catch (...) {
        Log::error("a sequence failed");
    }
}

// Awaiting another Seq moves its frame onto the shared stack. Marking the parent as Child makes
// drive go round again with the child on top, so no frame is lost between the two.
void Seq::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto child = release();
    SeqState* s = parent.promise().state;
    child.promise().state = s;
    parent.promise().kind = WaitKind::Child;
    s->stack.push_back(child);
}

// Turns a wait into a deadline in the promise, where ready can test it. At time 2.0 a scaled wait
// of 0.5 s stores 2.5; it follows timeScale, while a Real wait counts unscaled time.
void WaitAwaiter::await_suspend(std::coroutine_handle<Seq::promise_type> h) {
    auto& p = h.promise();
    auto& t = Engine::current().time;
    p.kind = kind;
    p.cond.reset(cond);
    switch (kind) {
        case WaitKind::Scaled: p.until = t.time + seconds; break;
        case WaitKind::Real: p.until = t.unscaledTime + seconds; break;
        default: p.until = 0; break;
    }
    // Remembered so that frame-based waits cannot end in the frame they began; even a wait of 0 s
    // lasts until the next one.
    p.frame = t.frameCount;
}

namespace {
// Start matches no kind of wait, so a sequence driven with it runs to its first wait and stops
// there.
enum class Phase { Start, Fixed, Frame, EndOfFrame };

// Tells whether a suspended routine may go on in this phase. The 1e-9 slack absorbs rounding in
// the summed clock: ten steps of 0.1 add up to slightly less than 1, and a one-second wait would
// otherwise take an extra frame.
bool ready(const Seq::promise_type& p, Phase phase, const TimeState& t) {
    bool laterFrame = t.frameCount > p.frame;
    switch (p.kind) {
        case WaitKind::None: return true;
        case WaitKind::Scaled: return phase == Phase::Frame && laterFrame && t.time >= p.until - 1e-9;
        case WaitKind::Real: return phase == Phase::Frame && laterFrame && t.unscaledTime >= p.until - 1e-9;
        case WaitKind::NextFrame: return phase == Phase::Frame && laterFrame;
        // No later frame is asked for here or for FixedStep, so a wait begun in Update ends in the
        // same frame. One begun in this very phase still waits for the next, since drive stops
        // once the routine suspends again.
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
        case WaitKind::FixedStep: return phase == Phase::Fixed;
        case WaitKind::Until: return phase == Phase::Frame && laterFrame && (*p.cond)();
        case WaitKind::While: return phase == Phase::Frame && laterFrame && !(*p.cond)();
        case WaitKind::Child: return false;
    }
    return false;
}

// Resumes the top routine if it is ready, and keeps going in the same call while routines finish
// or await nested ones. An ordinary wait ends the loop until a later phase.
void drive(SeqState& s, Phase phase, const TimeState& t) {
    s.running = true;
    while (!s.stack.empty() && !s.stopped) {
        auto h = s.stack.back();
        auto& p = h.promise();
        if (!ready(p, phase, t)) break;
        // Cleared before resuming, because the body writes its next wait into this same promise.
        p.kind = WaitKind::None;
        p.cond.reset();
        h.resume();
        // The body may have stopped its own sequence; its frames are then left for the SeqState
        // destructor.
        if (s.stopped) break;
        if (h.done()) {
            s.stack.pop_back();
            h.destroy();
            // The parent was parked as Child, which is never ready, so it has to be released by
            // hand; it then resumes in this same call.
            if (!s.stack.empty()) s.stack.back().promise().kind = WaitKind::None;
            continue;
        }
        if (p.kind == WaitKind::Child) continue;
        break;
    }
    s.running = false;
}
}  // namespace

// Runs the body up to its first wait before returning. An empty handle comes back if there is no
// sequence or the owner cannot run one.
SeqHandle Engine::startSequence(Component* owner, Seq seq) {
    if (!seq) return {};
    if (!owner || owner->destroyed() || !owner->gameObject || !owner->gameObject->activeInHierarchy()) {
        Log::warning("a sequence cannot start on an inactive object" +
                     std::string(owner && owner->gameObject ? " (" + owner->gameObject->name + ")" : ""));
        return {};
    }
    auto s = std::make_shared<SeqState>();
    s->owner = owner;
    s->ownerLife = owner->lifeToken();
    // From here the stack owns the coroutine frame, not the Seq.
    auto h = seq.release();
    h.promise().state = s.get();
    s->stack.push_back(h);
    // Listed before it is driven, so a stopSequences call made by the body itself finds it.
    seqs_.push_back(s);
    drive(*s, Phase::Start, time);
    return SeqHandle(s);
}

// Only flags the sequence, so a body may stop itself while its own frame is still executing.
void Engine::stopSequence(const SeqHandle& h) {
    if (auto s = h.state()) s->stopped = true;
}

void Engine::stopSequences(Component* owner) {
    for (auto& s : seqs_)
        if (s->owner == owner) s->stopped = true;
}

void Engine::resumeSequences(int phaseInt) {
    Phase phase = (Phase)phaseInt;
    // Sequences started during this pass are left out; startSequence has already run them to their
    // first wait.
    size_t n = seqs_.size();
    for (size_t i = 0; i < n; ++i) {
        // A shared copy, because a resumed body may start another sequence and make the vector
        // reallocate.
        auto s = seqs_[i];
        if (s->finished()) continue;
        if (s->ownerLife.expired()) {
            s->stopped = true;
            continue;
        }
        drive(*s, phase, time);
    }
    std::erase_if(seqs_, [](auto& s) { return s->finished() && !s->running; });
}

// ---- engine ----

namespace {
// The engine constructed last, not owned; current() dereferences it and so needs a live engine,
// while currentOrNull() does not.
Engine* g_current = nullptr;
std::vector<std::function<void(Engine&)>>& startHooks() {
    static std::vector<std::function<void(Engine&)>> hooks;
    return hooks;
}
}  // namespace

Engine::Engine(EngineOptions opts) : opts_(std::move(opts)) {
    g_current = this;
    // Fixed-frame runs (tests, headless checks) repeat exactly; play differs every launch.
    if (opts_.hasSeed) random.seed(opts_.seed);
    else if (!opts_.fixedFrameTime) random.seed(std::random_device{}());
    // A separate stream with its own seed, so draws from it do not shift the sequence that
    // `random` gives.
    looksRandom.seed(opts_.hasSeed ? ~opts_.seed : 0x100c5);
    // A store is present from the start; setPrefs can replace it with another.
    prefs_ = makeMemoryPrefs();
    active_.name = "";
}

namespace {
// Pass after pass until none is left: a child let go of as its parent went is a
// root by then, and goes in the next pass.
template <class Goes, class Down>
void tearDownRoots(const std::vector<GameObject*>& objects, Goes goes, Down down) {
    // `down` has to leave the object destroyed, since the loop ends only after a pass that finds
    // no living root to take.
    for (bool more = true; more;) {
        more = false;
        // A copy, because teardown hooks may create objects and grow the list. Those are picked up
        // by the next pass.
        for (auto* g : std::vector<GameObject*>(objects))
            if (!g->destroyed() && !g->transform.parent() && goes(g)) {
                down(g);
                more = true;
            }
    }
}
}  // namespace

Engine::~Engine() {
    // Systems hear the end first, so nothing tells live components about objects going away.
    for (auto& s : systems_) s->sceneUnloading();
    tearDownRoots(objects_, [](GameObject*) { return true; }, [this](GameObject* g) { tearDown(g); });
    seqs_.clear();
    systems_.clear();
    if (prefs_) prefs_->flush();
    // Object memory goes after sequences and systems. tearDown only marks objects as destroyed, so
    // pointers held by either stay readable up to this point.
    owned_.clear();
    // A newer engine may have taken the place meanwhile; it stays current.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() { return *g_current; }
Engine* Engine::currentOrNull() { return g_current; }

void Engine::setPrefs(std::unique_ptr<PrefStore> store) { prefs_ = std::move(store); }
PrefStore& Engine::prefs() { return *prefs_; }

namespace {
// Created on first call, so an installer constructed during static initialisation in another
// source file finds the list ready, whatever the order of initialisation.
std::vector<std::pair<int, std::function<void(Engine&)>>>& installers() {
    static std::vector<std::pair<int, std::function<void(Engine&)>>> list;
    return list;
}
}  // namespace

BackendInstaller::BackendInstaller(int order, std::function<void(Engine&)> fn) {
    installers().push_back({order, std::move(fn)});
}

// Lower orders run first, and equal orders keep their registration order: 10, 0, 10 runs the 0,
// then the first 10, then the second. Sorting a copy leaves the registrations as they were.
void installBackends(Engine& e) {
    auto list = installers();
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [_, fn] : list) fn(e);
}

void Engine::addStartHook(std::function<void(Engine&)> fn) { startHooks().push_back(std::move(fn)); }
void Engine::runStartHooks() {
    for (auto& h : startHooks()) h(*this);
}

namespace {
std::vector<Engine::BuildListRule>& buildListRules() {
    static std::vector<Engine::BuildListRule> rules;
    return rules;
}
}  // namespace

void Engine::addBuildListRule(BuildListRule rule) { buildListRules().push_back(std::move(rule)); }

// Runs the registered rules over the loaded build list and gathers their lines; an empty result
// means that no rule objected.
std::vector<std::string> Engine::buildListBreaches() const {
    std::vector<std::string> out;
    for (auto& rule : buildListRules())
        for (auto& line : rule(build_)) out.push_back("build.json: " + line);
    return out;
}

// ---- the frame (rule 1) ----

namespace {
FrameIo* g_frameIo = nullptr;
}  // namespace
FrameIo* frameIo() { return g_frameIo; }
// The pointer is not owned. With null, frames run without polling events or presenting.
void setFrameIo(FrameIo* io) { g_frameIo = io; }

// The order of the calls below is a contract for game code. With dt 0.02 and a timeScale of 0.5,
// deltaTime is 0.01 while the unscaled clock moves by 0.02; at timeScale 0 the scaled clock stands
// still but Update still runs.
void Engine::frame(double dt) {
    time.frameCount++;
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.unscaledTime += dt;
    time.time += time.deltaTime;

    input.beginFrame((float)dt);
    if (auto* io = frameIo()) io->pollEvents(*this);
    if (inputFeeder) inputFeeder(*this);

    runPendingStarts();
    runFixedSteps();
    for (auto& s : systems_) s->pointerEvents();
    // Pointer handlers may have created objects; this second pass lets those start before the
    // updates, which skip components that have not started.
    runPendingStarts();

    // Walked by index up to a fixed count, because an Update may add components and make the
    // vector reallocate. The additions wait for a later pass.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && !c->destroyed() && c->isActiveAndEnabled()) c->Update();
    }
    resumeSequences((int)Phase::Frame);
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && !c->destroyed() && c->isActiveAndEnabled()) c->LateUpdate();
    }
    for (auto& s : systems_) s->frameUpdate();
    // A loop of its own, so that all systems have finished frameUpdate before the first one
    // renders.
    for (auto& s : systems_) s->render();
    if (auto* io = frameIo()) io->present();

    resumeSequences((int)Phase::EndOfFrame);
    onEndOfFrame.invoke();
    for (auto& s : systems_) s->endFrame();
    // Runs after the updates and end-of-frame sequences, so an object passed to destroy stays in
    // memory for code that still uses it this frame.
    flushDestroyed();
    stepAsyncLoads();
    // Comes after the async step, so if both have a scene ready in one frame, the one asked for
    // through loadScene is the one that stays.
    performPendingLoad();
    // After the load, so what the next scene's objects wrote on waking is kept too.
    if (prefs_) prefs_->flush();
}

// Spends the scaled frame time in steps of equal length and carries the rest over. With a step of
// 0.02 and a frame of 0.05, two steps run and 0.01 is kept for the next frame.
void Engine::runFixedSteps() {
    fixedAccumulator_ += time.deltaTime;
    double frameDelta = time.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= time.fixedDeltaTime - 1e-9 && steps < time.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        // Code run inside the step reads the step's length as deltaTime. The frame's own value is
        // put back below, before the updates need it.
        time.deltaTime = time.fixedDeltaTime;
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c->started_ && !c->destroyed() && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        // Systems step after the FixedUpdate calls, and sequences waiting on a fixed step resume
        // after both, so they see the step's results.
        for (auto& s : systems_) s->fixedStep();
        resumeSequences((int)Phase::Fixed);
        time.inFixedStep = false;
        time.deltaTime = frameDelta;
    }
    // Past the catch-up cap the rest of the backlog is dropped, not carried.
    if (steps == time.maxFixedStepsPerFrame && fixedAccumulator_ > time.fixedDeltaTime) fixedAccumulator_ = 0;
}

// How far the clock is into the next step: 0.01 left over from steps of 0.02 gives 0.5. The clamp
// matters because a step may be taken up to 1e-9 early, leaving the accumulator slightly below
// zero.
double Engine::fixedStepFraction() const {
    return time.fixedDeltaTime > 0 ? std::clamp(fixedAccumulator_ / time.fixedDeltaTime, 0.0, 1.0) : 0;
}

void Engine::runPendingStarts() {
    // Starts may create objects that need starting too; those run in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed() || c->destroyPending() || c->started_) continue;
        // Stays in the list, as the sweep below removes only started or dying components, and
        // starts once it becomes active.
        if (!c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that loads a scene at once, and so gets here again, does
        // not start this component twice.
        c->started_ = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed() || c->destroyPending() || c->started_; });
}

void Engine::applicationPause(bool paused) {
    for (auto& s : systems_) s->applicationPause(paused);
    // Iterates over a copy, since a handler may create components.
    for (auto* c : std::vector<Component*>(components_))
        if (!c->destroyed() && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    // Written out now, because a mobile system may end a paused app without a quit notice.
    if (paused && prefs_) prefs_->flush();
}

void Engine::applicationQuit() {
    for (auto* c : std::vector<Component*>(components_))
        if (!c->destroyed() && c->isActiveAndEnabled()) c->OnApplicationQuit();
    if (prefs_) prefs_->flush();
}

// ---- lifecycle of objects and components ----

void Engine::registerComponent(Component* c) {
    hierarchyChanged();
    components_.push_back(c);
}

void Engine::awakeComponent(Component* c) {
    if (c->awoken_) return;
    // Set before Awake runs, so that Awake may switch its own object or component on and off
    // without being called again.
    c->awoken_ = true;
    c->Awake();
    // Awake may destroy its own component; it then gets neither OnEnable nor Start.
    if (c->destroyPending() || c->destroyed()) return;
    // enableNotified_ keeps OnEnable and OnDisable strictly paired. Awake may have toggled the
    // component and already caused an OnEnable, in which case this one is skipped.
    if (c->enabled_ && c->gameObject->activeInHierarchy() && !c->enableNotified_) {
        c->enableNotified_ = true;
        c->OnEnable();
    }
    pendingStart_.push_back(c);
}

// Does nothing while the object is inactive; objectActiveChanged catches up when it is switched
// on. Disabling a component leaves its sequences running, whereas deactivating its object stops
// them.
void Engine::componentEnabledChanged(Component* c) {
    if (!c->awoken_ || !c->gameObject->activeInHierarchy() || c->destroyed()) return;
    if (c->enabled_ && !c->enableNotified_) {
        c->enableNotified_ = true;
        c->OnEnable();
    } else if (!c->enabled_ && c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
    }
}

void Engine::objectActiveChanged(GameObject* g, bool nowActive) {
    // Plain pointers copied up front, because the hooks may add components to the object while it
    // is being walked.
    std::vector<Component*> comps;
    for (auto& c : g->components_) comps.push_back(c.get());
    for (auto* c : comps) {
        if (c->destroyed()) continue;
        if (nowActive) {
            // A component on an object that was inactive since creation wakes here, at its first
            // activation.
            if (!c->awoken_) awakeComponent(c);
            else if (c->enabled_ && !c->enableNotified_) {
                c->enableNotified_ = true;
                c->OnEnable();
            }
        } else {
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->OnDisable();
            }
            stopSequences(c);
        }
    }
}

// Registers the whole batch before waking any of it, so an Awake can already find the other
// objects. The order of registration is also the order of updates. With no roots given, nothing
// wakes and the caller must refresh the active state.
void Engine::adopt(std::vector<std::unique_ptr<GameObject>> objs, const std::vector<GameObject*>& roots) {
    for (auto& o : objs) {
        o->inWorld_ = true;
        objects_.push_back(o.get());
        for (auto& c : o->components_) registerComponent(c.get());
        owned_.push_back(std::move(o));
    }
    for (auto* r : roots) r->refreshActive(true);
}

GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
    auto g = std::make_unique<GameObject>(name);
    GameObject* raw = g.get();
    raw->inWorld_ = true;
    objects_.push_back(raw);
    owned_.push_back(std::move(g));
    if (parent) raw->transform.SetParent(parent, false);
    else raw->refreshActive(true);
    return raw;
}

// Marks the whole subtree as pending at once, so lookups such as mainCamera pass it over, but
// leaves the teardown to flushDestroyed. A second call on a pending object does nothing.
void Engine::destroy(Object* o) {
    if (!o || o->destroyPending_ || o->destroyed()) return;
    hierarchyChanged();
    o->destroyPending_ = true;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        std::function<void(GameObject*)> mark = [&](GameObject* x) {
            x->destroyPending_ = true;
            for (auto& c : x->components_) c->destroyPending_ = true;
            for (auto* ch : x->transform.children_) mark(ch);
        };
        mark(g);
    }
    // Only the named object is queued, not its children; tearDown relies on this to tell the two
    // apart.
    toDestroy_.push_back(o);
}

// Runs the teardown hooks now, but the memory stays until flushDestroyed, so pointers in lists
// being walked remain readable.
void Engine::destroyImmediate(Object* o) {
    if (!o || o->destroyed()) return;
    hierarchyChanged();
    if (auto* g = dynamic_cast<GameObject*>(o)) tearDown(g);
    else tearDownComponent(static_cast<Component*>(o));
    destroyedDirty_ = true;
}

void Engine::tearDownComponent(Component* c) {
    if (c->destroyed()) return;
    c->destroyPending_ = true;
    // OnDisable is sent only if an OnEnable went before it, and OnDestroy only if the component
    // ever woke.
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    stopSequences(c);
    // Last, so the hooks above still run on a live component. From here it counts as destroyed,
    // and whatever watches its life token sees that expire.
    c->life_.reset();
}

void Engine::tearDown(GameObject* g) {
    if (g->destroyed()) return;
    hierarchyChanged();
    g->destroyPending_ = true;
    // Its own components hear first that it goes, so one that lets a child go (a
    // platform its rider) has done so before the children are torn down: what it let
    // go of stays, unless Destroy named it itself. What is still under it goes with
    // it, children first, so a parent's OnDestroy still finds nothing half gone above it.
    const std::vector<GameObject*> before = g->transform.children_;
    for (auto& c : g->components_)
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->OnDisable();
        }
    auto named = [this](const Object* o) { return std::find(toDestroy_.begin(), toDestroy_.end(), o) != toDestroy_.end(); };
    // Lifts the pending mark from a child that was let go. If a platform is destroyed and its
    // OnDisable unparents the rider, the rider is no longer under anything dying, so it and its
    // unnamed descendants live on. One moved under another dying object stays marked.
    std::function<void(GameObject*)> spare = [&](GameObject* x) {
        if (x->destroyed() || named(x) || (x->transform.parent_ && x->transform.parent_->destroyPending_)) return;
        x->destroyPending_ = false;
        for (auto& c : x->components_)
            if (!named(c.get())) c->destroyPending_ = false;
        for (auto* ch : x->transform.children_) spare(ch);
    };
    // Compares with the children noted beforehand, so only those that a hook moved away are
    // considered.
    for (auto* ch : before)
        if (ch->transform.parent_ != g) spare(ch);
    // Walks a copy, because each child erases itself from this list as it is torn down.
    for (auto* ch : std::vector<GameObject*>(g->transform.children_)) tearDown(ch);
    for (auto& c : g->components_) tearDownComponent(c.get());
    if (auto* p = g->transform.parent_) std::erase(p->transform.children_, g);
    g->transform.parent_ = nullptr;
    g->activeInHierarchy_ = false;
    g->life_.reset();
}

// Tears down the queue, then removes the dead from the lists. The sweeps are skipped if nothing
// was destroyed.
void Engine::flushDestroyed() {
    // By index and kept till the end: what a teardown destroys joins this pass, and a
    // child let go of while its parent goes can still be told from one named itself.
    for (size_t i = 0; i < toDestroy_.size(); ++i) {
        Object* o = toDestroy_[i];
        if (o->destroyed()) continue;
        if (auto* g = dynamic_cast<GameObject*>(o)) tearDown(g);
        else tearDownComponent(static_cast<Component*>(o));
        destroyedDirty_ = true;
    }
    toDestroy_.clear();
    if (!destroyedDirty_) return;
    destroyedDirty_ = false;
    // Plain pointers leave the lists before owned_ releases the memory they point to; in the
    // reverse order these checks would read freed objects.
    std::erase_if(components_, [](Component* c) { return c->destroyed(); });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed(); });
    std::erase_if(objects_, [](GameObject* g) { return g->destroyed(); });
    std::erase_if(seqs_, [](auto& s) { return s->ownerLife.expired() && !s->running; });
    // Frees components that were destroyed singly, on objects that live on.
    for (auto& g : owned_)
        if (!g->destroyed()) std::erase_if(g->components_, [](auto& c) { return c->destroyed(); });
    std::erase_if(owned_, [](auto& g) { return g->destroyed(); });
}

// Marks the whole tree from its root, because unloading picks by root: a kept child under an
// unmarked root would be torn down with it.
void Engine::keepAcrossLoads(GameObject* o) {
    GameObject* root = o->transform.root()->gameObject;
    std::function<void(GameObject*)> mark = [&](GameObject* x) {
        x->persistent_ = true;
        for (auto* ch : x->transform.children_) mark(ch);
    };
    mark(root);
}

// The first match in order of registration wins; null if there is none. It scans the list on each
// call.
GameObject* Engine::mainCamera() const {
    for (auto* g : objects_)
        if (g->activeInHierarchy() && !g->destroyPending() && g->tag == "MainCamera") return g;
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto* g : Engine::current().allObjects())
        if (!g->transform.parent() && !g->persistent() && !g->destroyPending()) out.push_back(g);
    return out;
}

// ---- copies ----

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent, const Placement* at) {
    RemapTable remap;
    std::vector<std::unique_ptr<GameObject>> made;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Builds the objects and empty components, depth first, noting each original beside its copy.
    // Parent links are set directly and nothing wakes yet. Whatever is pending destruction is left
    // out.
    std::function<GameObject*(const GameObject&, GameObject*)> copy = [&](const GameObject& src, GameObject* dstParent) {
        auto g = std::make_unique<GameObject>(src.name);
        GameObject* raw = g.get();
        raw->tag = src.tag;
        raw->layer = src.layer;
        raw->activeSelf_ = src.activeSelf_;
        raw->transform.localPosition = src.transform.localPosition;
        raw->transform.localRotation = src.transform.localRotation;
        raw->transform.localScale = src.transform.localScale;
        remap[&src] = raw;
        if (dstParent) {
            raw->transform.parent_ = dstParent;
            dstParent->transform.children_.push_back(raw);
        }
        made.push_back(std::move(g));
        for (auto& c : src.components_) {
            if (c->destroyPending() || !c->type()) continue;
            auto nc = c->type()->create();
            nc->enabled_ = c->enabled_;
            Component* ncr = raw->attach(std::move(nc), c->type());
            remap[c.get()] = ncr;
            pairs.push_back({c.get(), ncr});
        }
        for (auto* ch : src.transform.children_)
            if (!ch->destroyPending()) copy(*ch, raw);
        return raw;
    };
    GameObject* root = copy(original, nullptr);
    // Fields are copied only once the whole tree exists, so a reference to an object further down
    // can already be mapped to its copy.
    for (auto& [from, to] : pairs) from->type()->copy(from, to, remap);
    return placeCopy(root, std::move(made), parent, at);
}

GameObject* Engine::instantiate(const Prefab& prefab, GameObject* parent, const Placement* at) {
    std::string error;
    auto built = SceneLoader::buildPrefab(prefab, error);
    if (!built) {
        Log::error(error);
        return nullptr;
    }
    return placeCopy(built->roots.front(), std::move(built->objects), parent, at);
}

// A copy is named, parented and placed before its creation steps run, so its
// components wake where it will be.
GameObject* Engine::placeCopy(GameObject* root, std::vector<std::unique_ptr<GameObject>> objs, GameObject* parent,
                              const Placement* at) {
    // A copy of a copy gains a second suffix: Crate, Crate(Clone), Crate(Clone)(Clone).
    root->name += "(Clone)";
    if (parent) {
        root->transform.parent_ = parent;
        parent->transform.children_.push_back(root);
        // Follows the parent's mark, so that the copy under a kept object counts as kept itself.
        if (parent->persistent_) root->persistent_ = true;
    }
    // Without a placement, the copy keeps the local position and rotation of its original under
    // the new parent.
    if (at) {
        root->transform.setPosition(at->position);
        root->transform.setRotation(at->rotation);
    }
    // No roots are passed, because adopt would wake them as if their parent were active. The next
    // line uses the parent's real state.
    adopt(std::move(objs), {});
    root->refreshActive(!parent || parent->activeInHierarchy_);
    return root;
}

GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    Engine::Placement at{position, rotation};
    return Engine::current().instantiate(original, parent, &at);
}
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    Engine::Placement at{position, rotation};
    return Engine::current().instantiate(prefab, parent, &at);
}

// ---- scenes ----

bool Engine::loadBuildList(const std::string& path) {
    auto text = Resources::readText(path);
    if (!text) {
        Log::error("build list missing: " + path);
        return false;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // The object check has to come first, since indexing an array or a number by key would throw.
    // A missing "scenes" yields null, which is no array and is refused.
    if (j.is_discarded() || !j.is_object() || !j["scenes"].is_array()) {
        Log::error(path + ": not a build list (expected {\"scenes\": [...]})");
        return false;
    }
    // Filled on the side and moved in at the end, so a bad entry leaves the current build list
    // untouched.
    std::vector<BuildEntry> list;
    for (auto& e : j["scenes"]) {
        // A null keeps its slot so that later indices do not shift: in ["menu", null, "level"],
        // level stays at 2. A plain string such as "menu" stands for scenes/menu.json, while an
        // object may give its own path.
        if (e.is_null()) list.push_back({});
        else if (e.is_string() && !e.get<std::string>().empty()) list.push_back({e.get<std::string>(), "scenes/" + e.get<std::string>() + ".json"});
        else if (e.is_object() && e.value("name", "") != "")
            list.push_back({e["name"].get<std::string>(), e.value("path", "scenes/" + e["name"].get<std::string>() + ".json")});
        else {
            Log::error(path + ": a build entry has no name");
            return false;
        }
    }
    build_ = std::move(list);
    return true;
}

// Gives -1 if nothing matches; with duplicate names the lowest index wins.
int Engine::buildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (!build_[i].empty() && sameName(build_[i].name, name)) return (int)i;
    return -1;
}

std::string SceneManager::GetScenePathByBuildIndex(int index) {
    auto& b = Engine::current().buildList();
    return index >= 0 && index < (int)b.size() ? b[index].path : "";
}

// Only notes the request, which frame carries out at its end; true means accepted, not loaded. A
// later accepted call in the same frame replaces it.
bool Engine::loadScene(const std::string& name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Log::error("scene \"" + name + "\" is not in the build list; load refused");
        return false;
    }
    pendingLoad_ = i;
    return true;
}

bool Engine::loadScene(int index) {
    if (index < 0 || index >= (int)build_.size() || build_[(size_t)index].empty()) {
        Log::error("no scene at build index " + std::to_string(index) + "; load refused");
        return false;
    }
    pendingLoad_ = index;
    return true;
}

void Engine::performPendingLoad() {
    if (!pendingLoad_) return;
    int i = *pendingLoad_;
    // Cleared before loading, so a loadScene call made while the new scene wakes is kept for the
    // next frame.
    pendingLoad_.reset();
    loadSceneNow(i);
}

// Swaps scenes within the call, unlike loadScene. The file is read before anything is unloaded, so
// a missing one leaves the current scene in place.
bool Engine::loadSceneNow(int index) {
    if (index < 0 || index >= (int)build_.size() || build_[(size_t)index].empty()) {
        Log::error("no scene at build index " + std::to_string(index) + "; load refused");
        return false;
    }
    auto text = Resources::readText(build_[index].path);
    if (!text) {
        Log::error(build_[index].path + ": scene file missing; load refused");
        return false;
    }
    auto doc = std::make_shared<JsonDoc>(JsonDoc::parse(std::move(*text)));
    return activateParsed(index, build_[index].name, build_[index].path, doc);
}

bool Engine::loadSceneFromText(const std::string& text, const std::string& name, int buildIndex) {
    auto doc = std::make_shared<JsonDoc>(JsonDoc::parse(text));
    return activateParsed(buildIndex, name, name, doc);
}

// Parses and builds come before unloading, so a refused document leaves the running scene as it
// was.
bool Engine::activateParsed(int index, const std::string& name, const std::string& path,
                            const std::shared_ptr<JsonDoc>& doc) {
    std::string error;
    if (!doc->ok()) {
        Log::error(path + ": malformed JSON; load refused");
        return false;
    }
    auto built = SceneLoader::buildScene(*doc, path, error);
    if (!built) {
        Log::error(error);
        return false;
    }
    unloadScene();
    // Set before adopt, so that components see the new scene as active when they wake.
    active_.name = name;
    active_.path = path;
    active_.buildIndex = index;
    time.levelLoadTime = time.time;
    adopt(std::move(built->objects), built->roots);
    for (auto& s : systems_) s->sceneLoaded();
    sceneLoaded.invoke(active_);
    // Comes after the systems and the sceneLoaded listeners, so both have dealt with the scene
    // before its first Start runs.
    runPendingStarts();
    return true;
}

void Engine::unloadScene() {
    for (auto& s : systems_) s->sceneUnloading();
    tearDownRoots(objects_, [](GameObject* g) { return !g->persistent(); }, [this](GameObject* g) { tearDown(g); });
    // tearDown does not set this itself, and without it flushDestroyed could return before
    // sweeping.
    destroyedDirty_ = true;
    flushDestroyed();
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Log::error("scene \"" + name + "\" is not in the build list; load refused");
        return nullptr;
    }
    return loadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(int index) {
    if (index < 0 || index >= (int)build_.size() || build_[(size_t)index].empty()) {
        Log::error("no scene at build index " + std::to_string(index) + "; load refused");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = index;
    auto job = std::make_shared<AsyncOperation::Job>();
    op->job = job;
    // The lookup stays on this thread (the resource index is not shared); only the read moves.
    auto file = Resources::resolve(build_[index].path);
    // Captures copies only and touches no engine state, so it can run on another thread. Parsing
    // happens here too, leaving the building of objects to the main thread.
    auto read = [job, file] {
        std::optional<std::string> text;
        if (file) {
            std::ifstream in(*file, std::ios::binary);
            if (in) text = std::string(std::istreambuf_iterator<char>(in), {});
        }
        auto doc = text ? std::make_shared<JsonDoc>(JsonDoc::parse(std::move(*text))) : nullptr;
        // Held only to publish the result, not during the slow read and parse.
        std::lock_guard lock(job->mutex);
        job->doc = doc;
        // Still correct after the move above: moving the string out leaves the optional engaged,
        // so only a file that could not be read counts as missing.
        job->missing = !text;
        job->done = true;
    };
    // With a fixed frame time a run repeats exactly, so the file is read at once;
    // so it is in a browser, which gives the page no threads (and the file is
    // already in memory there).
#if defined(__EMSCRIPTEN__)
    read();
#else
    if (opts_.fixedFrameTime) read();
    else std::thread(read).detach();
#endif
    asyncOps_.push_back(op);
    return op;
}

// Moves finished reads on to activation. Progress shows the stage: 0.1 while reading, 0.9 when the
// document is ready, and 1 when the operation is over.
void Engine::stepAsyncLoads() {
    for (auto it = asyncOps_.begin(); it != asyncOps_.end();) {
        auto op = *it;
        std::shared_ptr<JsonDoc> doc;
        bool missing = false;
        {
            std::lock_guard lock(op->job->mutex);
            if (!op->job->done) {
                op->progress = std::max(op->progress, 0.1f);
                ++it;
                continue;
            }
            doc = op->job->doc;
            missing = op->job->missing;
        }
        op->progress = 0.9f;
        // Holds at 0.9 until the game allows activation; operations queued behind it may go ahead
        // meanwhile.
        if (!op->allowSceneActivation) {
            ++it;
            continue;
        }
        // Removed before activating, because waking components may request another async load and
        // so change this list.
        it = asyncOps_.erase(it);
        auto& e = build_[op->buildIndex];
        if (missing) Log::error(e.path + ": scene file missing; load refused");
        else activateParsed(op->buildIndex, e.name, e.path, doc);
        op->progress = 1;
        // Also set when the load was refused: it says that the operation is over, not that the
        // scene came up.
        op->isDone = true;
        break;  // one activation per frame; the rest wait for the next
    }
}

// ---- bindings ----

bool invokeBinding(const Binding& b, const BindingArgValue& eventArg) {
    GameObject* target = b.target.get();
    if (!target) {
        Log::warning("binding " + b.component + "." + b.method + ": its target is gone");
        return false;
    }
    // An argument stored in the binding wins over the event's own, which is used only if the
    // binding holds none.
    const BindingArgValue& arg = std::holds_alternative<std::monostate>(b.arg) ? eventArg : b.arg;
    // The object itself is no component, so its one bindable method is handled here. Any other
    // method or argument type falls through to the warning at the end.
    if (b.component == "GameObject") {
        if (b.method == "SetActive" && std::holds_alternative<bool>(arg)) {
            target->SetActive(std::get<bool>(arg));
            return true;
        }
    } else if (Component* c = target->GetComponent(b.component)) {
        if (c->type()->call(c, b.method, arg)) return true;
    } else {
        Log::warning("binding: " + target->name + " has no " + b.component);
        return false;
    }
    Log::warning("binding: " + b.component + " has no method " + b.method + " for that argument");
    return false;
}

}  // namespace vx
