#pragma once
// Animators: a state machine from content that plays clips on its object's sprites
// and properties and calls component methods at marked times.
//
// A controller file (assets/Animations/door.json, loaded as "Animations/door"):
//   {"parameters": [{"name": "Open", "type": "Bool"}, {"name": "Speed", "type": "Float", "default": 1},
//                   {"name": "Hits", "type": "Int"}, {"name": "Knock", "type": "Trigger"}],
//    "states": [{"name": "Closed", "clip": "closed"}, {"name": "Opening", "clip": "opening", "speed": 2}],
//    "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open"}]},
//                    {"from": "Any", "to": "Closed", "conditions": [{"parameter": "Open", "mode": "False"}]},
//                    {"from": "Opening", "to": "Closed", "hasExitTime": true, "exitTime": 1}],
//    "clips": {"opening": {"length": 0.5, "loop": false,
//                "curves": [{"property": "sprite", "keys": [[0, "Sprites/Door/closed"], [0.25, "Sprites/Door/open"]]},
//                           {"path": "Frame/Light", "property": "color.a", "keys": [[0, 1], [0.5, 0, 0, 0]]},
//                           {"path": "Dust", "property": "enabled", "component": "ParticleSystem", "keys": [[0, true]]}],
//                "events": [{"time": 0.5, "component": "Door", "method": "Open", "arg": 1}]},
//              "closed": {"length": 1, "curves": [{"property": "sprite", "keys": [[0, "Sprites/Door/closed"]]}]}}}
//
// Parameters are "Float", "Int", "Bool" or "Trigger" (default "Float"), starting at
// "default" (0 or false). A trigger stays set until a transition that tests it is taken.
//
// The first state is where play starts. A state plays its clip at the animator's speed
// times its own; a negative product holds the pose. A state without a clip changes
// nothing and counts one second as one length.
//
// Transitions are tried in file order and at most one is taken a frame; the switch is
// immediate (no blending). "Any" stands for every state except the transition's target.
// Every condition must hold: "True" (the default) and "False" test a Bool, "True" a
// Trigger; "Greater", "Less" and "Equals" compare a Float or Int with "value". With
// "hasExitTime" the transition also waits for the state's normalized time (1 = one
// clip length, loops counted) to reach "exitTime" (default 1); on a looping clip it is
// tried only in the frame that passes exitTime, exitTime + 1, ..., so a cycle finishes.
// Conditions are tried at speed 0 too.
//
// A clip has a "length" in seconds and loops unless "loop" is false. Each curve
// animates one property of the object at "path" (a child path; absent: the
// animator's own object):
//   "position.x|y|z", "scale.x|y", "rotation.z" (local, degrees), "color.r|g|b|a" (of
//     its SpriteRenderer): keys [time, value] or [time, value, inTangent, outTangent],
//     a Hermite curve (no tangents: eased between keys);
//   "sprite" (of its SpriteRenderer): keys [time, "sprite path"], each held until the next;
//   "enabled" (of its component named by "component"), "active" (the object itself):
//     keys [time, true|false], each held until the next.
// An event calls `method` of the component `component` (or "GameObject" and
// "SetActive") on the animator's object with "arg" (a number, string or bool) when
// given, once each time play passes its time, a loop's wrap included; a frame longer
// than a whole loop calls it once.
//
// Content errors stop the load with one line naming the file and the field; at run
// time a missing parameter, state or target is logged once and ignored.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace vx {

class Sprite;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
inline std::vector<const char*> enumNames(AnimatorParameterType) { return {"Float", "Int", "Bool", "Trigger"}; }

enum class AnimatorConditionMode { True, False, Greater, Less, Equals };
inline std::vector<const char*> enumNames(AnimatorConditionMode) { return {"True", "False", "Greater", "Less", "Equals"}; }

enum class AnimatorUpdateMode { Normal, UnscaledTime };
inline std::vector<const char*> enumNames(AnimatorUpdateMode) { return {"Normal", "UnscaledTime"}; }

enum class ClipProperty {
    PositionX, PositionY, PositionZ, ScaleX, ScaleY, RotationZ,
    ColorR, ColorG, ColorB, ColorA, Sprite, Enabled, Active
};
inline std::vector<const char*> enumNames(ClipProperty) {
    return {"position.x", "position.y", "position.z", "scale.x", "scale.y", "rotation.z",
            "color.r",    "color.g",    "color.b",    "color.a", "sprite",  "enabled", "active"};
}

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers as 0 or 1
    template <class V> void fields(V& v) {
        v("name", name);
        v("type", type);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float value = 0;
    int parameterIndex = -1;
    template <class V> void fields(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("value", value);
    }
};

struct AnimatorTransition {
    std::string from, to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    int fromState = -1;  // -1: any state
    int toState = -1;
    template <class V> void fields(V& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
    }
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    int clipIndex = -1;
    template <class V> void fields(V& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
    }
};

// A key of a property that jumps: a sprite or an on/off switch.
struct HeldKey {
    float time = 0;
    std::shared_ptr<vx::Sprite> sprite;
    bool on = false;
};

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    std::string component;        // for "enabled"
    AnimationCurve values;        // number properties
    std::vector<HeldKey> held;    // sprite, enabled, active
    template <class V> void fields(V& v) {
        v("path", path);
        v("property", property);
        v("component", component);
    }
};

struct AnimationEvent {
    float time = 0;
    std::string component, method;
    BindingArgValue arg;
    template <class V> void fields(V& v) {
        v("time", time);
        v("component", component);
        v("method", method);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;
};

class AnimatorController {
public:
    // "Animations/player" (".json" optional); null when missing or bad, bad with one log line.
    static std::shared_ptr<AnimatorController> Load(const std::string& path);
    // The same from text; `file` names it in the log line.
    static std::shared_ptr<AnimatorController> parse(const std::string& text, const std::string& file);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationClip> clips;

    int findState(const std::string& name) const;
    int findParameter(const std::string& name) const;
};

class Animator : public Component {
public:
    Asset<AnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    template <class V> void fields(V& v) {
        v("controller", controller);
        v("speed", speed);
        v("updateMode", updateMode);
        v.method("SetTrigger", &Animator::SetTrigger);
        v.method("Play", &Animator::Play);
    }

    // Without a controller these do nothing and read as false or 0.
    bool GetBool(const std::string& name);
    void SetBool(const std::string& name, bool value);
    float GetFloat(const std::string& name);
    void SetFloat(const std::string& name, float value);
    int GetInteger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Starts the state from its beginning.
    void Play(const std::string& state);

    const std::string& currentState();  // "" without a controller
    float normalizedTime();             // in the current state: 1 = one clip length

    void Update() override;

private:
    bool bind();
    int parameter(const std::string& name, AnimatorParameterType type);
    void set(const std::string& name, AnimatorParameterType type, float value);
    float get(const std::string& name, AnimatorParameterType type);
    void enter(int state);
    void advance(float seconds);
    void fireEvents(const AnimationClip& clip, float from, float to);
    void apply(const AnimationClip& clip, float time);
    GameObject* target(const AnimationClip& clip, const ClipCurve& c);
    bool holds(const AnimatorTransition& t) const;
    void warnOnce(const std::string& what);

    std::shared_ptr<AnimatorController> bound_;
    std::vector<float> values_;  // by parameter
    int state_ = -1;
    int entries_ = 0;            // states entered so far, to notice a switch made by an event
    float stateTime_ = 0;        // seconds played in the current state, loops included
    bool fresh_ = true;          // nothing played since entering: time 0 is still ahead
    std::set<std::string> warned_;
    std::set<const AnimationEvent*> brokenEvents_;
};

}  // namespace vx
