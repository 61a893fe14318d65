#pragma once
// Reads designer fields from scene JSON. Every field type a component may declare
// has one reading rule here; a value of the wrong shape is a load error naming the
// file, the object path and the field.
//
// Every component's file includes this (through register.h); the document type
// (engine/io/json_doc.h) is small, so that costs them little.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/io/json_doc.h"
#include "engine/core/settings.h"

namespace vx {

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where reference strings are resolved: the roots of a scene file or of one template copy.
struct RefScope {
    std::vector<GameObject*> roots;
    std::map<std::string, GameObject*, std::less<>> ids;
    GameObject* base = nullptr;  // a template copy's root: paths start below it
    GameObject* find(const std::string& ref) const;

private:
    // The first root of each name; the names are the roots' own, which nothing renames while a file loads.
    mutable std::unordered_map<std::string_view, GameObject*> rootByName_;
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

template <class T> void readValue(const JsonValue& j, T& v, LoadContext& ctx);

// Reads the fields of one component or record from a JSON object.
class JsonFieldReader {
public:
    JsonFieldReader(const JsonValue& obj, LoadContext& ctx, std::initializer_list<std::string_view> ignore = {})
        : obj_(obj), ctx_(ctx) {
        for (auto name : ignore) consume(name);
    }

    template <class T> void operator()(const char* name, T& field) {
        consume(name);
        const JsonValue* value = obj_.find(name);
        if (value == obj_.end()) return;
        size_t mark = pushField(ctx_.field, name);
        readValue(*value, field, ctx_);
        ctx_.field.resize(mark);
    }
    template <class F> void method(const char*, F) {}
    // Any key no field claimed is an error: a misspelt field must not pass silently.
    void finish() const;
    // Appends ".name" (or "name" at the start) to a field path; returns the old length.
    static size_t pushField(std::string& path, std::string_view name) {
        size_t mark = path.size();
        if (!path.empty() && path.back() != '.') path += '.';
        path += name;
        return mark;
    }

private:
    void consume(std::string_view name) {
        if (inlineCount_ < inline_.size()) inline_[inlineCount_++] = name;
        else more_.push_back(name);
    }
    bool consumed(std::string_view key) const;

    const JsonValue& obj_;
    LoadContext& ctx_;
    // The names asked for so far; most records have few fields, kept off the heap.
    std::array<std::string_view, 16> inline_;
    size_t inlineCount_ = 0;
    std::vector<std::string_view> more_;
};

template <class T> struct is_shared_ptr : std::false_type {};
template <class T> struct is_shared_ptr<std::shared_ptr<T>> : std::true_type {};

// Enums read from their index or, where `enumNames(T{})` exists, from their name.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires { enumNames(T{}); };

void readBinding(const JsonValue& j, Binding& b, LoadContext& ctx);
float readFloat(const JsonValue& j, LoadContext& ctx);
void readColor(const JsonValue& j, Color& c, LoadContext& ctx);
void readCurve(const JsonValue& j, AnimationCurve& c, LoadContext& ctx);
void readLayerMask(const JsonValue& j, LayerMask& m, LoadContext& ctx);
void addPendingRef(const JsonValue& j, LoadContext& ctx, std::function<bool(GameObject*)> assign);
bool readBool(const JsonValue& j, LoadContext& ctx);
std::string readString(const JsonValue& j, LoadContext& ctx);
// `n` numbers into `out`: an array of at least two and at most `n`; the rest become 0.
void readFloats(const JsonValue& j, float* out, int n, LoadContext& ctx);
void readRect(const JsonValue& j, Rect& r, LoadContext& ctx);
// An enum's index below `count` or one of its `count` names; without names, any index.
int readEnumIndex(const JsonValue& j, const char* const* names, size_t count, LoadContext& ctx);
// A whole number of `digits` value bits (signed or not): an integer, or a number with
// no fraction. The value comes back in two's complement, ready for the field's cast.
uint64_t readWholeBits(const JsonValue& j, int digits, bool isSigned, LoadContext& ctx);
// An asset path, or nothing for null.
bool readAssetPath(const JsonValue& j, std::string& path, LoadContext& ctx);

template <class T> T readWhole(const JsonValue& j, LoadContext& ctx) {
    using L = std::numeric_limits<T>;
    return T(readWholeBits(j, L::digits, L::is_signed, ctx));
}

template <class T> void readValue(const JsonValue& j, T& v, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        v = readBool(j, ctx);
    } else if constexpr (std::is_integral_v<T>) {
        v = readWhole<T>(j, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        v = (T)readFloat(j, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        v = readString(j, ctx);
    } else if constexpr (NamedEnum<T>) {
        auto names = enumNames(T{});
        v = (T)readEnumIndex(j, names.data(), names.size(), ctx);
    } else if constexpr (std::is_enum_v<T>) {
        v = (T)readEnumIndex(j, nullptr, 0, ctx);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        float f[4];
        readFloats(j, f, T::length(), ctx);
        for (int i = 0; i < T::length(); ++i) v[i] = f[i];
    } else if constexpr (std::is_same_v<T, Color>) {
        readColor(j, v, ctx);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        readLayerMask(j, v, ctx);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        readCurve(j, v, ctx);
    } else if constexpr (std::is_same_v<T, Rect>) {
        readRect(j, v, ctx);
    } else if constexpr (std::is_same_v<T, Binding>) {
        readBinding(j, v, ctx);
    } else if constexpr (is_uevent<T>::value) {
        if (!j.is_array()) ctx.fail("expected a list of bindings");
        // Read in place: pending references keep the address of each binding's target.
        size_t n = j.size();
        v.bindings.assign(n, Binding{});
        for (size_t i = 0; i < n; ++i) readBinding(j[i], v.bindings[i], ctx);
    } else if constexpr (is_vector<T>::value) {
        if (!j.is_array()) ctx.fail("expected an array");
        using E = typename T::value_type;
        size_t n = j.size();
        v.clear();
        v.resize(n);
        size_t mark = ctx.field.size();
        for (size_t i = 0; i < n; ++i) {
            ctx.field.resize(mark);
            ctx.field += '[';
            ctx.field += std::to_string(i);
            ctx.field += ']';
            if constexpr (std::is_same_v<E, bool>) {
                v[i] = readBool(j[i], ctx);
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
        std::string path;
        if (!readAssetPath(j, path, ctx)) {
            v.reset();
            return;
        }
        v = A::Load(path);
        if (!v) ctx.fail("missing asset \"" + path + "\"");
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
