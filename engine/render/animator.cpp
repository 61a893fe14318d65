/*
 * Reads animator controllers from JSON and plays them on game objects. Parsing builds parameters,
 * clips, states and transitions, then resolves names to indices, so playback can index straight
 * into the controller's lists. The component keeps its own parameter values, current state and
 * time in that state, and treats the controller as read-only. Its public calls first go through
 * bind(), which notices a changed controller and starts it over. Each update advances the time,
 * writes the clip's curves to their targets, calls the events passed and then looks for a
 * transition to take.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/render/asset_cache.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace vx {

VX_COMPONENT(Animator)

// ---- reading a controller ----

namespace {

// Depends on the enum's order: the properties declared before Sprite are driven by number curves,
// and Sprite and those after it by held keys.
bool isNumberProperty(ClipProperty p) { return p < ClipProperty::Sprite; }

// The field path names one element of a list ("states[2]") while it is read.
struct ElementScope {
    LoadContext& ctx;
    std::string saved;
    // The old field is copied in the initializer list, before the body overwrites it. Scopes nest,
    // and each puts back what it found, so a condition inside a transition reads as
    // "transitions[1].conditions[0]" and the path then returns to "transitions[1]".
    ElementScope(LoadContext& c, const std::string& list, size_t i) : ctx(c), saved(c.field) {
        ctx.field = list + "[" + std::to_string(i) + "]";
    }
    ~ElementScope() { ctx.field = saved; }
};

// Reads each object of a list by its fields, leaving the keys `manual` to `then(item, json)`.
template <class T, class Then>
void readEach(const JsonValue& list, LoadContext& ctx, const std::string& where,
              std::initializer_list<std::string_view> manual, Then then) {
    // Sets the path without restoring the previous one, so a caller that reports errors after the
    // list must set the field again.
    ctx.field = where;
    if (!list.is_array()) ctx.fail("expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
        ElementScope at(ctx, where, i);
        const JsonValue& j = list[i];
        if (!j.is_object()) ctx.fail("expected an object");
        T item;
        JsonFieldReader r(j, ctx, manual);
        item.fields(r);
        r.finish();
        // Runs while the element's scope is still open, so `then` may append to ctx.field and the
        // next element starts from a clean path. The item is passed as an lvalue that nothing
        // reads afterwards, so `then` may move from it.
        then(item, j);
    }
}

void readParameters(const JsonValue& doc, AnimatorController& c, LoadContext& ctx) {
    auto it = doc.find("parameters");
    if (it == doc.end()) return;
    readEach<AnimatorParameter>(*it, ctx, "parameters", {"default"}, [&](AnimatorParameter& p, const JsonValue& j) {
        if (p.name.empty()) ctx.fail("a parameter needs a name");
        // The item is not in the list yet, so finding its name means an earlier parameter took it.
        if (c.findParameter(p.name) >= 0) ctx.fail("a second parameter \"" + p.name + "\"");
        if (auto d = j.find("default"); d != j.end()) {
            ctx.field += ".default";
            // Whatever the type, a default is kept as a float: false and true become 0 and 1, and
            // an int is converted. The JSON value is read as its declared type first, then stored
            // in that common form.
            if (p.type == AnimatorParameterType::Bool) {
                bool b = false;
                readValue(*d, b, ctx);
                p.defaultValue = b;
            } else if (p.type == AnimatorParameterType::Int) {
                int n = 0;
                readValue(*d, n, ctx);
                p.defaultValue = (float)n;
            } else if (p.type == AnimatorParameterType::Float) {
                readValue(*d, p.defaultValue, ctx);
            } else {
                ctx.fail("a trigger starts unset");
            }
        }
        c.parameters.push_back(std::move(p));
    });
}

// Fills either c.values or c.held, depending on the property, so c.property must have been read
// already. The list may not be empty, because heldAt() returns a key without checking that there
// is one.
void readKeys(const JsonValue& keys, ClipCurve& c, LoadContext& ctx) {
    if (!keys.is_array() || keys.empty()) ctx.fail("expected a list of keys");
    if (isNumberProperty(c.property)) {
        readCurve(keys, c.values, ctx);
    } else {
        const bool sprite = c.property == ClipProperty::Sprite;
        for (auto& k : keys) {
            if (!k.is_array() || k.size() != 2)
                ctx.fail(sprite ? "a key must be [time, \"sprite path\"]" : "a key must be [time, true or false]");
            HeldKey h;
            h.time = readFloat(k[0], ctx);
            if (sprite) readValue(k[1], h.sprite, ctx);
            else readValue(k[1], h.on, ctx);
            c.held.push_back(std::move(h));
        }
    }
    // Evaluation walks keys forwards; out of order they would be skipped.
    auto time = [&](size_t i) { return isNumberProperty(c.property) ? c.values.keys[i].time : c.held[i].time; };
    // Equal times are allowed. For held keys the later of the two then wins: with keys at 0, 0.5
    // and 0.5, heldAt(0.5) returns the third.
    for (size_t i = 1; i < keys.size(); ++i)
        if (time(i) < time(i - 1)) ctx.fail("keys must be in time order");
}

void readCurves(const JsonValue& list, AnimationClip& clip, LoadContext& ctx, const std::string& where) {
    readEach<ClipCurve>(list, ctx, where, {"keys"}, [&](ClipCurve& c, const JsonValue& j) {
        if (c.property == ClipProperty::Enabled) {
            // The type is checked at load time, but whether the target object has such a component
            // is only known during playback, where apply() warns.
            if (!TypeRegistry::get().find(c.component))
                ctx.fail("\"enabled\" needs a known component type in \"component\", not \"" + c.component + "\"");
        } else if (!c.component.empty()) {
            ctx.fail("only an \"enabled\" curve names a component");
        }
        auto keys = j.find("keys");
        if (keys == j.end()) ctx.fail("a curve needs keys");
        ctx.field += ".keys";
        readKeys(*keys, c, ctx);
        clip.curves.push_back(std::move(c));
    });
}

void readEvents(const JsonValue& list, AnimationClip& clip, LoadContext& ctx, const std::string& where) {
    readEach<AnimationEvent>(list, ctx, where, {"arg"}, [&](AnimationEvent& e, const JsonValue& j) {
        // Uses clip.length, so readClips must have read and checked the length before it reads the
        // events. Both ends are allowed: an event may sit at 0 or exactly at the length.
        if (e.time < 0 || e.time > clip.length) ctx.fail("an event's time must lie within the clip's length");
        if (e.method.empty()) ctx.fail("an event needs a method");
        if (e.component != "GameObject" && !TypeRegistry::get().find(e.component))
            ctx.fail("unknown component type \"" + e.component + "\"");
        if (auto a = j.find("arg"); a != j.end()) {
            if (a->is_boolean()) e.arg = a->get<bool>();
            else if (a->is_number_integer()) e.arg = a->get<int>();
            else if (a->is_number()) e.arg = a->get<float>();
            else if (a->is_string()) e.arg = a->get<std::string>();
            else if (!a->is_null()) ctx.fail("an event's arg must be a number, a string or true/false");
        }
        clip.events.push_back(std::move(e));
    });
}

void readClips(const JsonValue& doc, AnimatorController& c, LoadContext& ctx) {
    auto it = doc.find("clips");
    if (it == doc.end()) return;
    ctx.field = "clips";
    if (!it->is_object()) ctx.fail("expected an object of clips by name");
    for (auto& [name, j] : it->items()) {
        const std::string where = "clips." + std::string(name);
        ctx.field = where;
        if (!j.is_object()) ctx.fail("expected an object");
        AnimationClip clip;
        clip.name = name;
        JsonFieldReader r(j, ctx, {"curves", "events"});
        r("length", clip.length);
        r("loop", clip.loop);
        r.finish();
        // Playback divides by the length and takes remainders with it, so zero must not get
        // through. Writing the test as !(length > 0) would also refuse NaN.
        if (!(clip.length > 0)) ctx.fail("a clip's length must be above 0");
        if (auto cs = j.find("curves"); cs != j.end()) readCurves(*cs, clip, ctx, where + ".curves");
        if (auto es = j.find("events"); es != j.end()) readEvents(*es, clip, ctx, where + ".events");
        c.clips.push_back(std::move(clip));
    }
}

// Names become indices, and every name must lead somewhere.
void resolve(AnimatorController& c, LoadContext& ctx) {
    ctx.field = "states";
    // bind() enters state 0 without looking, which this check makes valid. The first state in the
    // list is therefore the starting one.
    if (c.states.empty()) ctx.fail("a controller needs at least one state");
    for (size_t i = 0; i < c.states.size(); ++i) {
        ElementScope at(ctx, "states", i);
        AnimatorState& s = c.states[i];
        // "Any" is reserved because a transition uses it as its source to mean every state.
        if (s.name.empty() || s.name == "Any") ctx.fail("a state needs a name other than \"Any\"");
        // findState returns the first match. If states 0 and 2 share a name, the lookup for state
        // 2 gives 0, and the mismatch reveals the duplicate.
        if (c.findState(s.name) != (int)i) ctx.fail("a second state \"" + s.name + "\"");
        // A state may have no clip. Playback tests clipIndex for being at least 0 and treats such
        // a state as one second long.
        if (s.clip.empty()) continue;
        auto clip = std::find_if(c.clips.begin(), c.clips.end(), [&](auto& k) { return k.name == s.clip; });
        if (clip == c.clips.end()) ctx.fail("no clip \"" + s.clip + "\"");
        s.clipIndex = int(clip - c.clips.begin());
    }
    for (size_t i = 0; i < c.transitions.size(); ++i) {
        ElementScope at(ctx, "transitions", i);
        AnimatorTransition& t = c.transitions[i];
        t.fromState = t.from == "Any" ? -1 : c.findState(t.from);
        // findState also answers -1 for an unknown name, the same value that stands for "Any", so
        // the name itself has to be compared to tell them apart.
        if (t.from != "Any" && t.fromState < 0) ctx.fail("no state \"" + t.from + "\" to leave");
        t.toState = c.findState(t.to);
        if (t.toState < 0) ctx.fail("no state \"" + t.to + "\" to enter");
        for (size_t k = 0; k < t.conditions.size(); ++k) {
            AnimatorCondition& cond = t.conditions[k];
            // The list name is built from the current field before the scope replaces it, which
            // gives paths such as "transitions[0].conditions[1]".
            ElementScope atCondition(ctx, ctx.field + ".conditions", k);
            cond.parameterIndex = c.findParameter(cond.parameter);
            if (cond.parameterIndex < 0) ctx.fail("no parameter \"" + cond.parameter + "\"");
            const AnimatorParameterType type = c.parameters[cond.parameterIndex].type;
            const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            const bool comparison = cond.mode >= AnimatorConditionMode::Greater;
            // Float and Int parameters take only the comparison modes, Bool takes True or False,
            // and a Trigger takes True alone. Greater on a Bool fails because numeric is false and
            // comparison true; True on a Float fails the other way round. The test relies on
            // Greater and the modes after it in the enum being the comparisons.
            if (numeric != comparison || (type == AnimatorParameterType::Trigger && cond.mode != AnimatorConditionMode::True))
                ctx.fail("mode \"" + std::string(enumNames(cond.mode)[(int)cond.mode]) + "\" does not test a " +
                         enumNames(type)[(int)type] + " parameter");
        }
    }
}

// Returns the last key at or before t, or the first key when t comes before them all. With keys at
// 0, 0.5 and 1, t = 0.49 gives the first and t = 0.5 the second. The list must not be empty.
const HeldKey& heldAt(const std::vector<HeldKey>& keys, float t) {
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return keys[i];
}

// The first of the times `t`, `t + period`, `t + 2·period`, ... (only `t` when the
// period is 0) inside (from, to], or a negative number when none is.
float firstPassing(float t, float period, float from, float to) {
    // The + 1 steps past a time equal to `from`, which belonged to the previous frame. For t =
    // 0.25, period 1 and the span (1.25, 2.3], floor(1.0) + 1 = 2 gives 2.25. When `from` lies
    // before t, n stays 0 and t itself is tried. A span covering several periods still yields only
    // the first time in it.
    const float n = period > 0 && from >= t ? std::floor((from - t) / period) + 1 : 0;
    const float at = t + n * period;
    return at > from && at <= to ? at : -1;
}

}  // namespace

// Errors found on the way are thrown, logged once here with their message and turned into a null
// result, so a caller gets a fully resolved controller or none.
std::shared_ptr<AnimatorController> AnimatorController::parse(const std::string& text, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    try {
        auto parsed = JsonDoc::parse(text);
        if (!parsed.ok()) ctx.fail("not valid JSON: " + parsed.error());
        const JsonValue& doc = parsed.root();
        if (!doc.is_object()) ctx.fail("expected an object");
        auto c = std::make_shared<AnimatorController>();
        JsonFieldReader r(doc, ctx, {"parameters", "clips"});
        r("states", c->states);
        r("transitions", c->transitions);
        r.finish();
        readParameters(doc, *c, ctx);
        readClips(doc, *c, ctx);
        // Must come last: it looks up names in the parameters, clips and states read above.
        resolve(*c, ctx);
        return c;
    } catch (const std::exception& e) {
        Log::error("AnimatorController not loaded: " + std::string(e.what()));
        return nullptr;
    }
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    // One cache serves every call, and what it holds may be shared between animators. Anything
    // that differs per object therefore belongs in Animator, not in the controller.
    static AssetCache<AnimatorController> cache;
    return cache.load(path, {".json"}, [](const std::filesystem::path& file) -> std::shared_ptr<AnimatorController> {
        auto bytes = readFileBytes(file);
        if (!bytes) {
            Log::error("AnimatorController not loaded: " + file.string() + ": cannot read the file");
            return nullptr;
        }
        return parse(std::string(bytes->begin(), bytes->end()), file.string());
    });
}

int AnimatorController::findState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return (int)i;
    return -1;
}

int AnimatorController::findParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return (int)i;
    return -1;
}

// ---- the component ----

void Animator::warnOnce(const std::string& what) {
    // The message text is the key: insert() reports true only the first time it is seen. The set
    // is not cleared when the controller changes, so a repeated message stays silent then too.
    if (warned_.insert(what).second) Log::warning("Animator on " + gameObject->name + ": " + what);
}

// A controller set or swapped at any time starts over from its defaults.
bool Animator::bind() {
    // Only a different pointer restarts playback; assigning the same controller again changes
    // nothing.
    if (controller != bound_) {
        bound_ = controller;
        values_.clear();
        // The set holds the addresses of events inside the old controller, which mean nothing for
        // the new one.
        brokenEvents_.clear();
        state_ = -1;
        if (bound_) {
            // Keeps the order of the parameter list, so a condition's parameterIndex is also the
            // index into values_.
            for (auto& p : bound_->parameters) values_.push_back(p.defaultValue);
            enter(0);
        }
    }
    return bound_ != nullptr;
}

// Returns the index of a parameter of exactly this type, or -1 after a warning. An Int is not
// accepted as a Float, nor a Trigger as a Bool. Because it binds first, a parameter can be set
// right after the controller is assigned, before the first update.
int Animator::parameter(const std::string& name, AnimatorParameterType type) {
    if (!bind()) return -1;
    const int i = bound_->findParameter(name);
    if (i < 0) {
        warnOnce("no parameter \"" + name + "\"");
        return -1;
    }
    const AnimatorParameterType actual = bound_->parameters[i].type;
    if (actual != type) {
        warnOnce("parameter \"" + name + "\" is a " + enumNames(actual)[(int)actual] + ", not a " +
                 enumNames(type)[(int)type]);
        return -1;
    }
    return i;
}

void Animator::set(const std::string& name, AnimatorParameterType type, float value) {
    if (int i = parameter(name, type); i >= 0) values_[i] = value;
}

// With no controller, an unknown name or the wrong type the answer is 0, which GetBool reports as
// false.
float Animator::get(const std::string& name, AnimatorParameterType type) {
    const int i = parameter(name, type);
    return i >= 0 ? values_[i] : 0.f;
}

bool Animator::GetBool(const std::string& name) { return get(name, AnimatorParameterType::Bool) != 0; }
void Animator::SetBool(const std::string& name, bool value) { set(name, AnimatorParameterType::Bool, value); }
float Animator::GetFloat(const std::string& name) { return get(name, AnimatorParameterType::Float); }
void Animator::SetFloat(const std::string& name, float value) { set(name, AnimatorParameterType::Float, value); }
int Animator::GetInteger(const std::string& name) { return (int)get(name, AnimatorParameterType::Int); }
// The value is stored as a float, which is exact for whole numbers up to 16777216 in size.
void Animator::SetInteger(const std::string& name, int value) { set(name, AnimatorParameterType::Int, (float)value); }
// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it;
// frames in which nothing fires do not use it up.
void Animator::SetTrigger(const std::string& name) { set(name, AnimatorParameterType::Trigger, 1); }
void Animator::ResetTrigger(const std::string& name) { set(name, AnimatorParameterType::Trigger, 0); }

// Playing the current state restarts it from time 0. The pose is not written here but by the next
// update that moves time forward.
void Animator::Play(const std::string& state) {
    if (!bind()) return;
    const int i = bound_->findState(state);
    if (i < 0) warnOnce("no state \"" + state + "\"");
    else enter(i);
}

const std::string& Animator::currentState() {
    // Static, so that the returned reference stays valid when there is no controller. Otherwise
    // the reference points into the controller and lasts only as long as it does.
    static const std::string none;
    return bind() ? bound_->states[state_].name : none;
}

float Animator::normalizedTime() {
    if (!bind()) return 0;
    const int clip = bound_->states[state_].clipIndex;
    // Not wrapped or clamped: in a looping clip 2.5 means halfway through the third pass, and a
    // clip that does not loop goes on past 1. Without a clip the result is the time in seconds.
    return stateTime_ / (clip >= 0 ? bound_->clips[clip].length : 1.f);
}

void Animator::enter(int state) {
    state_ = state;
    stateTime_ = 0;
    // Marks that no time has been played yet, which lets advance() include events at time 0.
    fresh_ = true;
    // Counts entries rather than comparing states, so that re-entering the same state is noticed
    // as well.
    ++entries_;
}

void Animator::Update() {
    if (!bind()) return;
    advance(speed * (updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()));
}

// One frame: play on, call the events passed, then take the first transition that holds.
void Animator::advance(float seconds) {
    // An event may swap the controller; what this frame plays stays alive.
    const std::shared_ptr<AnimatorController> c = bound_;
    const AnimatorState& s = c->states[state_];
    const AnimationClip* clip = s.clipIndex >= 0 ? &c->clips[s.clipIndex] : nullptr;
    const float length = clip ? clip->length : 1.f;
    const bool loop = clip && clip->loop;
    // Spans leave out their start, so starting from 0 would miss an event at time 0; -1 lets it
    // in. The flag is cleared only once time really moves, so a first frame with no elapsed time
    // does not lose that event.
    const float from = fresh_ ? -1.f : stateTime_;
    const float step = seconds * s.speed;
    const int entries = entries_;
    // Time never runs backwards: with a zero or negative step the clip stands still and no events
    // are called, but transitions are still tested.
    if (step > 0) {
        stateTime_ += step;
        fresh_ = false;
        if (clip) {
            // The curves are written before the events are called, so a called method sees this
            // frame's pose. stateTime_ keeps growing, and only the time given to the curves is
            // wrapped or held at the end: 2.5 in a looping clip of length 1 shows 0.5.
            apply(*clip, loop ? std::fmod(stateTime_, length) : std::min(stateTime_, length));
            fireEvents(*clip, from, stateTime_);
        }
    }
    if (entries_ != entries) return;  // an event chose the next state itself

    const float before = from / length, now = stateTime_ / length;
    for (const AnimatorTransition& t : c->transitions) {
        // A transition from "Any" is skipped while its target is already playing; otherwise a
        // condition that stays true would restart that state every frame. A transition from a
        // named state to itself is allowed.
        if (t.fromState >= 0 ? t.fromState != state_ : t.toState == state_) continue;
        // In a looping clip the exit time is a moment that returns with each pass: with 0.75, a
        // frame from 1.7 to 1.8 passes 1.75 and qualifies, and if the conditions fail just then,
        // the next chance is at 2.75. Without looping, it qualifies on every frame from the exit
        // time on.
        if (t.hasExitTime && !(loop ? firstPassing(t.exitTime, 1, before, now) >= 0 : now >= t.exitTime)) continue;
        if (!holds(t)) continue;
        // Triggers are used up only after all conditions hold, so a transition that fails leaves
        // them set for a later one.
        for (const AnimatorCondition& cond : t.conditions)
            if (c->parameters[cond.parameterIndex].type == AnimatorParameterType::Trigger) values_[cond.parameterIndex] = 0;
        enter(t.toState);
        // The new state shows from this frame on, not one frame late.
        const int next = c->states[t.toState].clipIndex;
        // Writes the first pose only. Events at time 0 wait for the next advance, as fresh_ is
        // still set.
        if (next >= 0) apply(c->clips[next], 0);
        // At most one transition is taken per frame, and the order of the list is their priority.
        return;
    }
}

// All conditions must hold, so a transition without conditions always does. The last branch is the
// equality test; resolve() has already made sure that each mode suits its parameter's type.
bool Animator::holds(const AnimatorTransition& t) const {
    for (const AnimatorCondition& cond : t.conditions) {
        const float v = values_[cond.parameterIndex];
        const bool ok = cond.mode == AnimatorConditionMode::True      ? v != 0
                        : cond.mode == AnimatorConditionMode::False   ? v == 0
                        : cond.mode == AnimatorConditionMode::Greater ? v > cond.value
                        : cond.mode == AnimatorConditionMode::Less    ? v < cond.value
                                                                      : v == cond.value;
        if (!ok) return false;
    }
    return true;
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
    std::vector<std::pair<float, const AnimationEvent*>> due;
    for (const AnimationEvent& e : clip.events) {
        const float at = firstPassing(e.time, clip.loop ? clip.length : 0, from, to);
        if (at >= 0 && !brokenEvents_.count(&e)) due.emplace_back(at, &e);
    }
    // Sorts by the time passed, not by the time within the clip. In a looping clip of length 1, a
    // frame from 0.85 to 1.15 passes an event at 0.9 before one at 0.1, which comes due at 1.1.
    // The stable sort keeps events of equal time in the clip's order.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [at, e] : due)
        // A call that cannot be made is reported once (by the binding), not every loop.
        if (!invokeBinding(Binding{gameObject, e->component, e->method, e->arg}, std::monostate{}))
            brokenEvents_.insert(e);
}

// Looks the object up again for each curve on each call, so it follows changes in the hierarchy.
// An empty path means the animator's own object.
GameObject* Animator::target(const AnimationClip& clip, const ClipCurve& c) {
    if (c.path.empty()) return gameObject;
    if (Transform* t = transform().Find(c.path)) return t->gameObject;
    warnOnce("no object \"" + c.path + "\" for clip \"" + clip.name + "\"");
    return nullptr;
}

// Writes only the properties that have curves; others keep what an earlier state or other code
// gave them. Curves are applied in list order, so of two for the same property the later wins. A
// missing target or component skips that curve alone.
void Animator::apply(const AnimationClip& clip, float time) {
    for (const ClipCurve& c : clip.curves) {
        GameObject* g = target(clip, c);
        if (!g) continue;
        Transform& tr = g->transform;
        SpriteRenderer* sr = nullptr;
        // Covers exactly the cases below that use sr, so it is not null there. A new property that
        // draws on the renderer must be added here too, and the colours must stay next to each
        // other in the enum.
        if (c.property == ClipProperty::Sprite || (c.property >= ClipProperty::ColorR && c.property <= ClipProperty::ColorA)) {
            sr = g->GetComponent<SpriteRenderer>();
            if (!sr) {
                warnOnce("\"" + g->name + "\" has no SpriteRenderer for clip \"" + clip.name + "\"");
                continue;
            }
        }
        const float v = isNumberProperty(c.property) ? c.values.Evaluate(time) : 0.f;
        switch (c.property) {
        case ClipProperty::PositionX: tr.localPosition.x = v; break;
        case ClipProperty::PositionY: tr.localPosition.y = v; break;
        case ClipProperty::PositionZ: tr.localPosition.z = v; break;
        case ClipProperty::ScaleX: tr.localScale.x = v; break;
        case ClipProperty::ScaleY: tr.localScale.y = v; break;
        case ClipProperty::RotationZ: {
            // Reads the angles back first, so that x and y keep their values and only z is
            // replaced.
            Vec3 e = tr.localEulerAngles();
            e.z = v;
            tr.setLocalEulerAngles(e);
            break;
        }
        case ClipProperty::ColorR: sr->color.r = v; break;
        case ClipProperty::ColorG: sr->color.g = v; break;
        case ClipProperty::ColorB: sr->color.b = v; break;
        case ClipProperty::ColorA: sr->color.a = v; break;
        case ClipProperty::Sprite: sr->sprite = heldAt(c.held, time).sprite; break;
        case ClipProperty::Enabled: {
            Component* comp = g->GetComponent(c.component);
            const bool on = heldAt(c.held, time).on;
            if (!comp) warnOnce("\"" + g->name + "\" has no " + c.component + " for clip \"" + clip.name + "\"");
            else if (comp->enabled() != on) comp->setEnabled(on);
            break;
        }
        case ClipProperty::Active: {
            const bool on = heldAt(c.held, time).on;
            if (g->activeSelf() != on) g->SetActive(on);
            break;
        }
        }
    }
}

}  // namespace vx
