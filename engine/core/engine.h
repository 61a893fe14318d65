#pragma once
// The engine: the live world, the frame loop, time, scenes and the systems
// (physics, interface, rendering, audio) that plug into the frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/frame_io.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/sequence.h"

namespace vx {

class Input;
class PrefStore;
class JsonDoc;
class Prefab;
class VirtualInput;

struct TimeState {
    double deltaTime = 0;          // scaled
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1;          // global, survives loads (rule 7)
    double time = 0;               // scaled, since start
    double unscaledTime = 0;
    double fixedTime = 0;
    double levelLoadTime = 0;      // `time` when the active scene loaded
    long frameCount = 0;
    int maxFixedStepsPerFrame = 5; // catch-up cap
    bool inFixedStep = false;
};

class Scene {
public:
    std::string name;
    std::string path;
    int buildIndex = -1;
    std::vector<GameObject*> roots() const;
    bool isValid() const { return buildIndex >= 0 || !name.empty(); }
};

// An entry without a name is a slot kept free for a scene not made yet (null in
// build.json): the indices after it do not move when it is filled.
struct BuildEntry {
    std::string name;
    std::string path;  // under assets/
    bool empty() const { return name.empty(); }
};

// A background scene load; `progress` stops at 0.9 until activation is allowed.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    int buildIndex = -1;
    // The background read and parse of the scene file (engine.cpp).
    struct Job;
    std::shared_ptr<Job> job;
};

// A system plugs a subsystem (physics, interface, renderer, audio) into the frame.
class System {
public:
    virtual ~System() = default;
    virtual void fixedStep() {}         // after components' FixedUpdate
    virtual void pointerEvents() {}     // before Update
    virtual void frameUpdate() {}       // after LateUpdate, before rendering
    virtual void render() {}
    virtual void endFrame() {}
    virtual void sceneUnloading() {}
    virtual void sceneLoaded() {}
    virtual void applicationPause(bool paused) {}
};

// An engine's input: the keys, pointers and touches of the frame (engine/input).
// It sits above core, so the input module registers its maker (InputMaker) and
// the engine makes one for itself; core knows the types by name only.
class EngineInput {
public:
    virtual ~EngineInput() = default;
    virtual Input& input() = 0;
    virtual VirtualInput& virtualInput() = 0;
    // Before the platform's events: last frame's edges end, smoothed axes advance.
    virtual void beginFrame(double dt) = 0;
};

struct EngineOptions {
    bool headless = true;
    bool fixedFrameTime = true;   // 1/60 s frames: deterministic runs
    std::string assets;           // the resource folder
    std::string dataDir;          // preference store and the game's data folder
    uint64_t seed = 0;
    bool hasSeed = false;
    bool mobile = false;
    bool keepFrames = false;      // the last drawn frame stays readable (screenshots)
};

class Engine {
public:
    explicit Engine(EngineOptions opts = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    const EngineOptions& options() const { return opts_; }
    // Where the game keeps its own files (tests point it at a folder of their own).
    void setDataDir(std::string dir) { opts_.dataDir = std::move(dir); }
    // What the renderer drew in the last frame; nothing in a quiet one (it looked
    // like the frame before, so it was not drawn again).
    struct Drawn {
        int drawCalls = 0, quads = 0;
        bool quiet = false;
        bool partial = false;  // drawn only where it changed
    } drawn;
    TimeState time;
    Random random;
    // Draws for looks only (particles): the same seed, its own stream, so weather and
    // sparks never shift what the game's own draws give.
    Random looksRandom;

private:
    std::unique_ptr<EngineInput> input_;  // made before the two below are bound to it

public:
    Input& input;
    VirtualInput& virtualInput;

    // ---- systems ----
    template <class S> S* system() const {
        for (auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }
    template <class S, class... A> S* addSystem(A&&... a) {
        systems_.push_back(std::make_unique<S>(std::forward<A>(a)...));
        return static_cast<S*>(systems_.back().get());
    }

    // ---- preference store ----
    void setPrefs(std::unique_ptr<PrefStore> store);
    PrefStore& prefs();

    // ---- the frame ----
    // Runs one frame of `dt` seconds of real time (rule 1); the preference
    // writes it made are on disk when it returns.
    void frame(double dt);
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) frame(1.0 / 60.0);
    }
    // How far real time has gone from the last fixed step towards the next, 0 to 1.
    double fixedStepFraction() const;
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    void applicationPause(bool paused);
    void applicationQuit();
    // Runs at the end of every frame, after end-of-frame sequences.
    Event<> onEndOfFrame;
    // Feeds scripted input after the platform's events, each frame.
    std::function<void(Engine&)> inputFeeder;

    // ---- objects ----
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    void destroy(Object* o);
    void destroyImmediate(Object* o);
    void keepAcrossLoads(GameObject* o);
    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr, const Placement* at = nullptr);
    GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr, const Placement* at = nullptr);
    const std::vector<GameObject*>& allObjects() const { return objects_; }
    const std::vector<Component*>& allComponents() const { return components_; }
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (auto* c : components_)
            if (!c->destroyPending() && (includeInactive || c->gameObject->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (!c->destroyPending() && (includeInactive || c->gameObject->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    GameObject* mainCamera() const;

    // ---- scenes ----
    bool loadBuildList(const std::string& buildJsonPath);
    void setBuildList(std::vector<BuildEntry> list) { build_ = std::move(list); }
    const std::vector<BuildEntry>& buildList() const { return build_; }
    int buildIndexOf(const std::string& name) const;  // -1 when absent; any letter case
    const Scene& activeScene() const { return active_; }
    // Deferred to the end of the frame; the last request of a frame wins.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    // Loads at once (tests and start-up). Returns false with a log line on failure.
    bool loadSceneNow(int buildIndex);
    // Loads a scene straight from JSON text (tests).
    bool loadSceneFromText(const std::string& text, const std::string& name = "Test", int buildIndex = -1);
    bool hasPendingLoad() const { return pendingLoad_.has_value(); }
    Event<const Scene&> sceneLoaded;

    // Program-start hooks: services that make themselves before the first scene.
    static void addStartHook(std::function<void(Engine&)> fn);
    void runStartHooks();

    // Rules the game lays on the order of its build list; each returns one line
    // per breach. --check-scenes reports them beside the scenes' own errors.
    using BuildListRule = std::function<std::vector<std::string>(const std::vector<BuildEntry>&)>;
    static void addBuildListRule(BuildListRule rule);
    std::vector<std::string> buildListBreaches() const;

    // ---- sequences ----
    SeqHandle startSequence(Component* owner, Seq seq);
    void stopSequence(const SeqHandle& h);
    void stopSequences(Component* owner);

    // ---- internal, used by objects and components ----
    void registerComponent(Component* c);
    void componentEnabledChanged(Component* c);
    void objectActiveChanged(GameObject* g, bool nowActive);
    void awakeComponent(Component* c);

private:
    void runFixedSteps();
    void runPendingStarts();
    void resumeSequences(int phase);
    void flushDestroyed();
    void performPendingLoad();
    void unloadScene();
    bool activateParsed(int index, const std::string& name, const std::string& path,
                        const std::shared_ptr<JsonDoc>& doc, const std::string& why);
    void adopt(std::vector<std::unique_ptr<GameObject>> objs, const std::vector<GameObject*>& roots);
    GameObject* placeCopy(GameObject* root, std::vector<std::unique_ptr<GameObject>> objs, GameObject* parent,
                          const Placement* at);
    void tearDown(GameObject* g);
    void tearDownComponent(Component* c);
    void stepAsyncLoads();

    EngineOptions opts_;
    bool quit_ = false;
    std::vector<std::unique_ptr<System>> systems_;
    std::unique_ptr<PrefStore> prefs_;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;      // live, creation order
    std::vector<Component*> components_;    // live, creation order
    std::vector<Component*> pendingStart_;
    std::vector<Object*> toDestroy_;
    bool destroyedDirty_ = false;

    std::vector<std::shared_ptr<SeqState>> seqs_;

    std::vector<BuildEntry> build_;
    Scene active_;
    std::optional<int> pendingLoad_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps_;
    double fixedAccumulator_ = 0;
};

// ---- the static faces the game's components call ----

namespace Time {
inline float deltaTime() { return (float)Engine::current().time.deltaTime; }
inline float unscaledDeltaTime() { return (float)Engine::current().time.unscaledDeltaTime; }
inline float fixedDeltaTime() { return (float)Engine::current().time.fixedDeltaTime; }
inline float timeScale() { return (float)Engine::current().time.timeScale; }
inline void setTimeScale(float s) { Engine::current().time.timeScale = s < 0 ? 0 : s; }
inline float time() { return (float)Engine::current().time.time; }
inline float unscaledTime() { return (float)Engine::current().time.unscaledTime; }
inline float realtimeSinceStartup() { return (float)Engine::current().time.unscaledTime; }
inline float timeSinceLevelLoad() {
    auto& t = Engine::current().time;
    return (float)(t.time - t.levelLoadTime);
}
inline long frameCount() { return Engine::current().time.frameCount; }
}  // namespace Time

namespace SceneManager {
inline bool LoadScene(const std::string& name) { return Engine::current().loadScene(name); }
inline bool LoadScene(int index) { return Engine::current().loadScene(index); }
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(int index) { return Engine::current().loadSceneAsync(index); }
inline const Scene& GetActiveScene() { return Engine::current().activeScene(); }
inline int sceneCountInBuildSettings() { return (int)Engine::current().buildList().size(); }
std::string GetScenePathByBuildIndex(int index);
}  // namespace SceneManager

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::current().findObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::current().findObjectsOfType<T>(includeInactive);
}
inline GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr) {
    return Engine::current().instantiate(original, parent);
}
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation = Quat(1, 0, 0, 0), GameObject* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation = Quat(1, 0, 0, 0), GameObject* parent = nullptr);

template <class T> T* GameObject::AddComponent() {
    auto* info = TypeRegistry::get().of<T>();
    return static_cast<T*>(attach(std::make_unique<T>(), info));
}

inline Input& input() { return Engine::current().input; }
inline VirtualInput& virtualInput() { return Engine::current().virtualInput; }

// Backends (renderer, physics, audio) register an installer that adds their system
// to an engine; the application and the tests call installBackends.
struct BackendInstaller {
    BackendInstaller(int order, std::function<void(Engine&)> fn);
};
void installBackends(Engine& e);

// Registers, from the input module, how an engine makes its input; every engine
// made after it gets one. An engine made with none registered is refused.
struct InputMaker {
    explicit InputMaker(std::function<std::unique_ptr<EngineInput>(Engine&)> make);
};

// Registers a program-start hook from a .cpp file of a self-creating service.
struct StartHook {
    explicit StartHook(std::function<void(Engine&)> fn) { Engine::addStartHook(std::move(fn)); }
};

// Registers a build-list rule from a .cpp file of the game.
struct BuildListRuleHook {
    explicit BuildListRuleHook(Engine::BuildListRule rule) { Engine::addBuildListRule(std::move(rule)); }
};

}  // namespace vx
