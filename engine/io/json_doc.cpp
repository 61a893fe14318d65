#include "engine/io/json_doc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace vx {

namespace {
const JsonValue kNull{};

// Values are placed in blocks of up to this size; a larger list gets a block of its
// own. A small text (most templates) fills a small block, not the largest.
constexpr size_t kBlockBytes = 64 * 1024;
constexpr size_t kFirstBlockBytes = 1024;  // 1024 << 6 is the largest
}  // namespace

// ---- reading ----

const char* JsonValue::kindName() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Bool: return "true or false";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
        default: return "a number";
    }
}

void JsonValue::typeError(const char* wanted) const {
    throw std::runtime_error(std::string("expected ") + wanted + ", found " + kindName());
}

const JsonValue& JsonValue::at(size_t i) const {
    if (!is_structured() || i >= count_) return kNull;
    return kids_[i];
}

const JsonValue* JsonValue::find(std::string_view key) const {
    if (!is_object()) return end();
    // Members are in key order; objects are small, so a straight walk is quickest,
    // the length and first letter told apart before the text is compared.
    for (auto* m = kids_, *e = kids_ + count_; m != e; ++m)
        if (m->keyLength_ == key.size() && (key.empty() || (*m->key_ == key[0] && m->key() == key))) return m;
    return end();
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    auto* m = find(key);
    return m == end() ? kNull : *m;
}

std::string_view JsonValue::str() const {
    if (!is_string()) typeError("a string");
    return {s_, count_};
}

std::string JsonValue::value(std::string_view key, const char* otherwise) const {
    auto* m = find(key);
    return m == end() ? std::string(otherwise) : std::string(m->str());
}

// ---- parsing ----

JsonDoc::JsonDoc() : root_(&kNull) {}
JsonDoc::JsonDoc(JsonDoc&&) noexcept = default;
JsonDoc& JsonDoc::operator=(JsonDoc&&) noexcept = default;
JsonDoc::~JsonDoc() = default;

struct JsonParser {
    JsonDoc& doc;
    const char* p;
    const char* end;
    const char* begin;
    std::byte* free = nullptr;  // the unused rest of the newest block
    size_t freeBytes = 0;

    struct Failed {};
    [[noreturn]] void fail(const char* what) {
        // Lines and columns as an editor counts them, from 1.
        size_t line = 1, column = 1;
        for (const char* c = begin; c < p && c < end; ++c, ++column)
            if (*c == '\n') line++, column = 0;
        doc.error_ = "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        throw Failed{};
    }

    void* place(size_t bytes) {
        bytes = (bytes + 7) & ~size_t(7);
        if (bytes > freeBytes) {
            // Each block twice the one before, up to the largest.
            const size_t n = doc.blocks_.size();
            size_t size = std::max(bytes, n < 6 ? kFirstBlockBytes << n : kBlockBytes);
            // Left unset (no value-initialising new): every byte is written before it is read.
            doc.blocks_.emplace_back(new std::byte[size]);
            free = doc.blocks_.back().get();
            freeBytes = size;
        }
        void* at = free;
        free += bytes;
        freeBytes -= bytes;
        return at;
    }

    void skipSpace() {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }
    bool take(char c) {
        skipSpace();
        if (p != end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
    void expect(char c, const char* what) {
        if (!take(c)) fail(what);
    }

    unsigned hex4() {
        if (end - p < 4) fail("a \\u escape needs four hex digits");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i, ++p) {
            char c = *p;
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else fail("a \\u escape needs four hex digits");
        }
        return v;
    }

    // One UTF-8 sequence starting at p (not plain ASCII); moves past it.
    void utf8() {
        auto u = [&](ptrdiff_t i) { return (unsigned char)p[i]; };
        auto cont = [&](ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) { return end - p > i && u(i) >= lo && u(i) <= hi; };
        unsigned c = u(0);
        if (c >= 0xC2 && c <= 0xDF && cont(1)) p += 2;
        else if (c == 0xE0 && cont(1, 0xA0) && cont(2)) p += 3;
        else if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && cont(1) && cont(2)) p += 3;
        else if (c == 0xED && cont(1, 0x80, 0x9F) && cont(2)) p += 3;
        else if (c == 0xF0 && cont(1, 0x90) && cont(2) && cont(3)) p += 4;
        else if (c >= 0xF1 && c <= 0xF3 && cont(1) && cont(2) && cont(3)) p += 4;
        else if (c == 0xF4 && cont(1, 0x80, 0x8F) && cont(2) && cont(3)) p += 4;
        else fail("invalid UTF-8 in a string");
    }

    // After the opening quote. Plain strings stay in the text; escaped ones are decoded into a block.
    std::string_view string() {
        const char* start = p;
        bool escaped = false;
        for (;;) {
            if (p == end) fail("unterminated string");
            unsigned char c = (unsigned char)*p;
            if (c == '"') break;
            if (c < 0x20) fail("a control character in a string must be escaped");
            if (c == '\\') {
                escaped = true;
                p += 2;
                if (p > end) fail("unterminated string");
            } else if (c < 0x80) ++p;
            else utf8();
        }
        const char* stop = p++;
        if (!escaped) return {start, size_t(stop - start)};
        // Decoded text is never longer than its escaped form.
        char* out = (char*)place(size_t(stop - start));
        char* o = out;
        const char* saved = p;
        for (p = start; p != stop;) {
            if (*p != '\\') {
                *o++ = *p++;
                continue;
            }
            ++p;
            char e = *p++;
            switch (e) {
                case '"': *o++ = '"'; break;
                case '\\': *o++ = '\\'; break;
                case '/': *o++ = '/'; break;
                case 'b': *o++ = '\b'; break;
                case 'f': *o++ = '\f'; break;
                case 'n': *o++ = '\n'; break;
                case 'r': *o++ = '\r'; break;
                case 't': *o++ = '\t'; break;
                case 'u': {
                    unsigned cp = hex4();
                    if (cp >= 0xDC00 && cp <= 0xDFFF) fail("a lone low surrogate in a \\u escape");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (stop - p < 6 || p[0] != '\\' || p[1] != 'u') fail("a high surrogate without its low half");
                        p += 2;
                        unsigned lo = hex4();
                        if (lo < 0xDC00 || lo > 0xDFFF) fail("a high surrogate without its low half");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    if (cp < 0x80) *o++ = char(cp);
                    else if (cp < 0x800) {
                        *o++ = char(0xC0 | (cp >> 6));
                        *o++ = char(0x80 | (cp & 0x3F));
                    } else if (cp < 0x10000) {
                        *o++ = char(0xE0 | (cp >> 12));
                        *o++ = char(0x80 | ((cp >> 6) & 0x3F));
                        *o++ = char(0x80 | (cp & 0x3F));
                    } else {
                        *o++ = char(0xF0 | (cp >> 18));
                        *o++ = char(0x80 | ((cp >> 12) & 0x3F));
                        *o++ = char(0x80 | ((cp >> 6) & 0x3F));
                        *o++ = char(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                default: --p; fail("an unknown escape in a string");
            }
        }
        p = saved;
        return {out, size_t(o - out)};
    }

    void number(JsonValue& v) {
        const char* start = p;
        auto digits = [&] {
            const char* d = p;
            while (p != end && *p >= '0' && *p <= '9') ++p;
            return p != d;
        };
        bool negative = p != end && *p == '-';
        if (negative) ++p;
        if (p != end && *p == '0') ++p;
        else if (!digits()) fail("a number needs digits");
        bool whole = true;
        if (p != end && *p == '.') {
            ++p;
            whole = false;
            if (!digits()) fail("a number needs digits after its point");
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            ++p;
            whole = false;
            if (p != end && (*p == '+' || *p == '-')) ++p;
            if (!digits()) fail("a number needs digits in its exponent");
        }
        if (whole) {
            if (negative) {
                if (std::from_chars(start, p, v.i_).ec == std::errc{}) {
                    v.kind_ = JsonValue::Kind::Int;
                    return;
                }
            } else if (std::from_chars(start, p, v.u_).ec == std::errc{}) {
                v.kind_ = JsonValue::Kind::Uint;
                return;
            }
        }
        v.kind_ = JsonValue::Kind::Float;
        v.d_ = toDouble(start, p);
        if (!std::isfinite(v.d_)) fail("a number too large");
    }

    // strtod, as not every standard library we build with reads floating point with
    // from_chars. It reads the decimal point of the C locale in force, so the number
    // is copied with that point in place of ours; a value too small to hold reads
    // as (nearly) zero, one too large as infinity.
    static double toDouble(const char* from, const char* to) {
        char local[64];
        std::string big;
        char* text = local;
        const size_t n = size_t(to - from);
        if (n < sizeof local) {
            std::memcpy(local, from, n);
            local[n] = 0;
        } else {
            big.assign(from, n);
            text = big.data();
        }
        const char point = *std::localeconv()->decimal_point;
        if (point != '.')
            if (char* dot = std::strchr(text, '.')) *dot = point;
        return std::strtod(text, nullptr);
    }

    void word(const char* w, size_t n) {
        if (size_t(end - p) < n || std::memcmp(p, w, n) != 0) fail("unexpected character");
        p += n;
    }

    // A value that holds no other: its kind is set, or the text is refused.
    void scalar(JsonValue& v) {
        skipSpace();
        if (p == end) fail("unexpected end of text");
        switch (*p) {
            case '"': {
                ++p;
                auto s = string();
                v.kind_ = JsonValue::Kind::String;
                v.s_ = s.data();
                v.count_ = uint32_t(s.size());
                return;
            }
            case 't': word("true", 4), v.kind_ = JsonValue::Kind::Bool, v.b_ = true; return;
            case 'f': word("false", 5), v.kind_ = JsonValue::Kind::Bool, v.b_ = false; return;
            case 'n': word("null", 4), v.kind_ = JsonValue::Kind::Null; return;
            default:
                if (*p == '-' || (*p >= '0' && *p <= '9')) return number(v);
                fail("unexpected character");
        }
    }

    // Without recursion, so no nesting can run the stack out: the members of every
    // open container wait in `pending` and move to a block of their own when it closes.
    void parse() {
        struct Open {
            size_t first;  // its first member in `pending`
            bool object;
            std::string_view key;
        };
        std::vector<Open> open;
        std::vector<JsonValue> pending;
        JsonValue value;
        std::string_view key;
        auto startValue = [&]() -> bool {  // true when a container opened
            skipSpace();
            if (p != end && (*p == '{' || *p == '[')) {
                open.push_back({pending.size(), *p == '{', key});
                ++p;
                doc.depth_ = std::max(doc.depth_, open.size());
                return true;
            }
            value = JsonValue{};
            scalar(value);
            value.key_ = key.data();
            value.keyLength_ = uint32_t(key.size());
            return false;
        };
        auto readKey = [&] {
            if (!take('"')) fail("expected a member name");
            key = string();
            expect(':', "expected ':' after a member name");
        };
        // After an opening bracket: its first member, or its close.
        auto firstMember = [&]() -> bool {  // false when the container is empty
            char close = open.back().object ? '}' : ']';
            if (take(close)) return false;
            if (open.back().object) readKey();
            else key = {};
            return true;
        };
        bool opened = startValue();
        for (;;) {
            if (opened) {
                if (firstMember()) {
                    opened = startValue();
                    continue;
                }
                value = close(open, pending);
            }
            // `value` is complete: it goes to its container, or it is the document.
            for (;;) {
                if (open.empty()) {
                    doc.root_ = new (place(sizeof(JsonValue))) JsonValue(value);
                    skipSpace();
                    if (p != end) fail("text after the end of the document");
                    return;
                }
                pending.push_back(value);
                if (take(',')) break;
                if (!take(open.back().object ? '}' : ']')) fail(open.back().object ? "expected ',' or '}'" : "expected ',' or ']'");
                value = close(open, pending);
            }
            if (open.back().object) readKey();
            else key = {};
            opened = startValue();
        }
    }

    template <class Open> JsonValue close(std::vector<Open>& open, std::vector<JsonValue>& pending) {
        Open o = open.back();
        open.pop_back();
        JsonValue c;
        c.kind_ = o.object ? JsonValue::Kind::Object : JsonValue::Kind::Array;
        c.key_ = o.key.data();
        c.keyLength_ = uint32_t(o.key.size());
        auto first = pending.begin() + ptrdiff_t(o.first);
        if (o.object) {
            auto byKey = [](const JsonValue& a, const JsonValue& b) {
                if (a.keyLength_ && b.keyLength_ && *a.key_ != *b.key_) return (unsigned char)*a.key_ < (unsigned char)*b.key_;
                return a.key() < b.key();
            };
            // Most objects have a few keys, often in order already: an insertion sort
            // costs them next to nothing, where a stable sort would take a buffer each.
            if (pending.end() - first > 16) std::stable_sort(first, pending.end(), byKey);
            else
                for (auto it = first + (first != pending.end()); it < pending.end(); ++it)
                    for (auto at = it; at != first && byKey(*at, *(at - 1)); --at) std::iter_swap(at, at - 1);
            // A key written twice keeps its last value.
            auto out = first;
            for (auto it = first; it != pending.end(); ++it) {
                if (out != first && (out - 1)->key() == it->key()) *(out - 1) = *it;
                else *out++ = *it;
            }
            pending.erase(out, pending.end());
        }
        size_t n = pending.size() - o.first;
        auto* kids = n ? (JsonValue*)place(n * sizeof(JsonValue)) : nullptr;
        std::uninitialized_copy(pending.begin() + ptrdiff_t(o.first), pending.end(), kids);
        pending.resize(o.first);
        c.count_ = uint32_t(n);
        c.kids_ = kids;
        return c;
    }
};

JsonDoc JsonDoc::parse(std::string text) {
    JsonDoc doc;
    doc.text_ = std::make_unique<std::string>(std::move(text));
    const std::string& t = *doc.text_;
    JsonParser parser{doc, t.data(), t.data() + t.size(), t.data()};
    if (t.size() >= 3 && t.compare(0, 3, "\xEF\xBB\xBF") == 0) parser.p += 3;
    try {
        parser.parse();
    } catch (JsonParser::Failed&) {
        doc.root_ = &kNull;
        doc.blocks_.clear();
        doc.depth_ = 0;
    }
    return doc;
}

}  // namespace vx
