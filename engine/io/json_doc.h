#pragma once
// A read-only JSON document for the loaders: scenes, templates, sprites, materials
// and animators. Parsed in one pass into a few large blocks, with strings left in
// the source text where they hold no escapes, so a 5,000-object scene costs a
// handful of allocations to read and to free instead of one per value.
//
// The reading surface keeps the names the loaders used with the general JSON
// library, and the same meaning: objects hold each key once (the last one written
// wins) and list their members in key order; integers from 0 up are unsigned;
// an integer too large for 64 bits is a floating-point number.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace vx {

class JsonValue {
public:
    enum class Kind : uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_boolean() const { return kind_ == Kind::Bool; }
    bool is_number() const { return kind_ == Kind::Int || kind_ == Kind::Uint || kind_ == Kind::Float; }
    bool is_number_integer() const { return kind_ == Kind::Int || kind_ == Kind::Uint; }
    bool is_number_unsigned() const { return kind_ == Kind::Uint; }
    bool is_number_float() const { return kind_ == Kind::Float; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_object() const { return kind_ == Kind::Object; }
    bool is_structured() const { return is_array() || is_object(); }

    // Members of an array or object; null has none and any other value one.
    size_t size() const { return is_structured() ? count_ : is_null() ? 0 : 1; }
    bool empty() const { return size() == 0; }
    // The elements of an array or the member values of an object (empty for the rest).
    const JsonValue* begin() const { return is_structured() ? kids_ : this; }
    const JsonValue* end() const { return is_structured() ? kids_ + count_ : this; }
    // Members for `for (auto& [key, value] : j.items())`.
    const JsonValue& items() const { return *this; }
    // Past the end (or on no array) reads as null. Any integer type: a literal 0 is no name.
    template <class I>
        requires std::is_integral_v<I>
    const JsonValue& operator[](I i) const {
        return at(size_t(i));
    }
    // The member of that name, or end() when the object has none (or this is no object).
    const JsonValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }
    // A missing member reads as null.
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // The name this value has in its object; empty in an array.
    std::string_view key() const { return {key_, keyLength_}; }

    // The text of a string; type_error for any other value.
    std::string_view str() const;
    // bool, a string, or any arithmetic type (numbers convert as a cast would).
    template <class T> T get() const;
    // A string member's text, or `otherwise` when absent; type_error when not a string.
    std::string value(std::string_view key, const char* otherwise) const;

    template <size_t I> decltype(auto) get() const {
        if constexpr (I == 0) return key();
        else return *this;
    }

private:
    friend class JsonDoc;
    friend struct JsonParser;
    const char* key_ = nullptr;
    uint32_t keyLength_ = 0;
    Kind kind_ = Kind::Null;
    uint32_t count_ = 0;  // of a string's bytes or a container's members
    union {
        bool b_;
        int64_t i_;
        uint64_t u_;
        double d_;
        const char* s_;
        const JsonValue* kids_ = nullptr;
    };
    const JsonValue& at(size_t i) const;
    [[noreturn]] void typeError(const char* wanted) const;
    const char* kindName() const;
};

class JsonDoc {
public:
    // A malformed text gives a document whose ok() is false and whose error() says where.
    static JsonDoc parse(std::string text);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const JsonValue& root() const { return *root_; }
    // The deepest nesting of arrays and objects: 1 for `[1]`, 0 for a plain value.
    size_t depth() const { return depth_; }
    // Makes a member the root, as when a file wraps its one object in a list.
    void reroot(const JsonValue& inside) { root_ = &inside; }

    JsonDoc();
    JsonDoc(JsonDoc&&) noexcept;
    JsonDoc& operator=(JsonDoc&&) noexcept;
    ~JsonDoc();

private:
    friend struct JsonParser;
    std::unique_ptr<std::string> text_;  // in its own place: values point into it
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    const JsonValue* root_;
    size_t depth_ = 0;
    std::string error_;
};

template <> inline bool JsonValue::get<bool>() const {
    if (!is_boolean()) typeError("true or false");
    return b_;
}
template <> inline std::string JsonValue::get<std::string>() const { return std::string(str()); }
template <> inline std::string_view JsonValue::get<std::string_view>() const { return str(); }
template <class T> T JsonValue::get() const {
    static_assert(std::is_arithmetic_v<T>, "a JSON value reads as bool, a string or a number");
    switch (kind_) {
        case Kind::Int: return T(i_);
        case Kind::Uint: return T(u_);
        case Kind::Float: return T(d_);
        default: typeError("a number");
    }
}

}  // namespace vx

template <> struct std::tuple_size<vx::JsonValue> : std::integral_constant<size_t, 2> {};
template <> struct std::tuple_element<0, vx::JsonValue> { using type = std::string_view; };
template <> struct std::tuple_element<1, vx::JsonValue> { using type = const vx::JsonValue&; };
