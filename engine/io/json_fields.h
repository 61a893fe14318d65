#pragma once
// Reads designer fields from scene JSON. Every field type a component may declare
// has one reading rule here; a value of the wrong shape is a load error naming the
// file, the object path and the field.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/settings.h"

namespace vx {

using json = nlohmann::json;

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where reference strings are resolved: the roots of a scene file or of one template copy.
struct RefScope {
    std::vector<GameObject*> roots;
    std::map<std::string, GameObject*> ids;
    GameObject* base = nullptr;  // a template copy's root: paths start below it
    GameObject* find(const std::string& ref) const;

private:
    mutable std::map<std::string, GameObject*> rootByName_;  // first root of each name
    mutable size_t indexed_ = 0;
};

struct PendingRef {
    std::shared_ptr<RefScope> scope;
    std::string ref;
    std::string where;  // for the error line
    std::function<bool(GameObject*)> assign;  // false when the target lacks the component
};

struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string field;  // "Type.field[2].sub"
    std::shared_ptr<RefScope> scope;
    std::vector<PendingRef> pending;

    [[noreturn]] void fail(const std::string& msg) const;
    std::string where() const;
};

template <class T> void readValue(const json& j, T& v, LoadContext& ctx);

// Reads the fields of one component or record from a JSON object.
class JsonFieldReader {
public:
    JsonFieldReader(const json& obj, LoadContext& ctx, std::initializer_list<std::string_view> ignore = {})
        : obj_(obj), ctx_(ctx), consumed_(ignore) {}

    template <class T> void operator()(const char* name, T& field) {
        consumed_.push_back(name);
        auto it = obj_.find(name);
        if (it == obj_.end()) return;
        size_t mark = pushField(ctx_.field, name);
        readValue(*it, field, ctx_);
        ctx_.field.resize(mark);
    }
    template <class F> void method(const char*, F) {}
    // Any key no field claimed is an error: a misspelt field must not pass silently.
    void finish() const {
        for (auto& [k, _] : obj_.items())
            if (std::find(consumed_.begin(), consumed_.end(), k) == consumed_.end()) {
                pushField(ctx_.field, k);
                ctx_.fail("unknown field");
            }
    }
    // Appends ".name" (or "name" at the start) to a field path; returns the old length.
    static size_t pushField(std::string& path, std::string_view name) {
        size_t mark = path.size();
        if (!path.empty() && path.back() != '.') path += '.';
        path += name;
        return mark;
    }

private:
    const json& obj_;
    LoadContext& ctx_;
    std::vector<std::string_view> consumed_;
};

template <class T> struct is_shared_ptr : std::false_type {};
template <class T> struct is_shared_ptr<std::shared_ptr<T>> : std::true_type {};

// Enums read from their index or, where `enumNames(T{})` exists, from their name.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires { enumNames(T{}); };

void readBinding(const json& j, Binding& b, LoadContext& ctx);
float readFloat(const json& j, LoadContext& ctx);
void readColor(const json& j, Color& c, LoadContext& ctx);
void readCurve(const json& j, AnimationCurve& c, LoadContext& ctx);
void readLayerMask(const json& j, LayerMask& m, LoadContext& ctx);
void addPendingRef(const json& j, LoadContext& ctx, std::function<bool(GameObject*)> assign);

// A whole number in the field's range: an integer, or a number with no fraction.
// Range checks come before every cast: a cast out of range is undefined.
template <class T> T readWhole(const json& j, LoadContext& ctx) {
    using L = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() <= uint64_t(L::max())) return T(j.get<uint64_t>());
    } else if (j.is_number_integer()) {
        int64_t i = j.get<int64_t>();
        if (i >= int64_t(L::min()) && (i < 0 || uint64_t(i) <= uint64_t(L::max()))) return T(i);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (d != std::trunc(d)) ctx.fail("expected a whole number");  // NaN too
        double past = std::ldexp(1.0, L::digits);  // one past the largest, exact as a double
        if (d >= (L::is_signed ? -past : 0.0) && d < past) return T(d);
    } else {
        ctx.fail("expected a whole number");
    }
    ctx.fail("whole number out of range");
}

template <class T> void readValue(const json& j, T& v, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ctx.fail("expected true or false");
        v = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        v = readWhole<T>(j, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        v = (T)readFloat(j, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ctx.fail("expected a string");
        v = j.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        auto names = enumNames(T{});
        if (j.is_number_integer()) {
            int64_t i = j.get<int64_t>();
            if (j.is_number_unsigned() || i < 0 || i >= (int64_t)names.size()) ctx.fail("enum value out of range");
            v = (T)i;
        } else if (j.is_string()) {
            auto s = j.get<std::string>();
            for (size_t i = 0; i < names.size(); ++i)
                if (s == names[i]) {
                    v = (T)i;
                    return;
                }
            ctx.fail("unknown value \"" + s + "\"");
        } else {
            ctx.fail("expected an enum name or index");
        }
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) ctx.fail("expected an enum index");
        v = (T)j.get<int>();
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        constexpr int n = T::length();
        if (!j.is_array() || j.size() < 2 || (int)j.size() > n) ctx.fail("expected an array of " + std::to_string(n) + " numbers");
        v = T(0);
        for (size_t i = 0; i < j.size(); ++i) v[(int)i] = readFloat(j[i], ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
        readColor(j, v, ctx);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        readLayerMask(j, v, ctx);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        readCurve(j, v, ctx);
    } else if constexpr (std::is_same_v<T, Rect>) {
        if (!j.is_array() || j.size() != 4) ctx.fail("expected [x, y, width, height]");
        v = {readFloat(j[0], ctx), readFloat(j[1], ctx), readFloat(j[2], ctx), readFloat(j[3], ctx)};
    } else if constexpr (std::is_same_v<T, Binding>) {
        readBinding(j, v, ctx);
    } else if constexpr (is_uevent<T>::value) {
        if (!j.is_array()) ctx.fail("expected a list of bindings");
        // Read in place: pending references keep the address of each binding's target.
        v.bindings.assign(j.size(), Binding{});
        for (size_t i = 0; i < j.size(); ++i) readBinding(j[i], v.bindings[i], ctx);
    } else if constexpr (is_vector<T>::value) {
        if (!j.is_array()) ctx.fail("expected an array");
        using E = typename T::value_type;
        v.clear();
        v.resize(j.size());
        size_t mark = ctx.field.size();
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field.resize(mark);
            ctx.field += '[';
            ctx.field += std::to_string(i);
            ctx.field += ']';
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                readValue(j[i], b, ctx);
                v[i] = b;
            } else {
                readValue(j[i], v[i], ctx);
            }
        }
        ctx.field.resize(mark);
    } else if constexpr (is_ref<T>::value) {
        using Target = std::remove_pointer_t<decltype(v.get())>;
        if (j.is_null()) {
            v.reset();
            return;
        }
        T* slot = &v;
        addPendingRef(j, ctx, [slot](GameObject* g) {
            if constexpr (std::is_same_v<Target, GameObject>) {
                *slot = T(g);
                return true;
            } else {
                auto* c = g->GetComponent<Target>();
                *slot = T(c);
                return c != nullptr;
            }
        });
    } else if constexpr (is_shared_ptr<T>::value) {
        using A = typename T::element_type;
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) ctx.fail("expected an asset path");
        v = A::Load(j.get<std::string>());
        if (!v) ctx.fail("missing asset \"" + j.get<std::string>() + "\"");
    } else if constexpr (requires(T& t, JsonFieldReader& r) { t.fields(r); }) {
        if (!j.is_object()) ctx.fail("expected an object");
        JsonFieldReader r(j, ctx);
        v.fields(r);
        r.finish();
    } else {
        static_assert(sizeof(T) == 0, "no scene-file reading rule for this field type");
    }
}

}  // namespace vx
