// The loaders' document must read every text as the general JSON library does:
// the same texts refused, and the same values, kinds and key order from the rest.
#include "engine/io/json_doc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vx {
namespace {

using nlohmann::json;

// Kinds compared too: 1, 1u and 1.0 are equal to the library's own ==.
::testing::AssertionResult same(const JsonValue& v, const json& want, const std::string& at = "$") {
    // at is the path to the value being compared, grown at each level, so a mismatch deep in a
    // file is reported as something like "$.c.y[0]: array size".
    auto differ = [&](const std::string& what) { return ::testing::AssertionFailure() << at << ": " << what; };
    using K = JsonValue::Kind;
    // The library's kind decides the case: it reads whole numbers as unsigned, those with a minus
    // sign as signed, and those too big for either as float.
    switch (want.type()) {
        case json::value_t::null: return v.is_null() ? ::testing::AssertionSuccess() : differ("not null");
        case json::value_t::boolean:
            return v.is_boolean() && v.get<bool>() == want.get<bool>() ? ::testing::AssertionSuccess() : differ("bool");
        case json::value_t::number_integer:
            return v.kind() == K::Int && v.get<int64_t>() == want.get<int64_t>() ? ::testing::AssertionSuccess() : differ("integer");
        case json::value_t::number_unsigned:
            return v.kind() == K::Uint && v.get<uint64_t>() == want.get<uint64_t>() ? ::testing::AssertionSuccess() : differ("unsigned");
        case json::value_t::number_float: {
            // The kind is checked before get, which throws on a wrong kind. The sign bit is
            // compared as well because 0.0 == -0.0 is true.
            double a = v.is_number_float() ? v.get<double>() : 0, b = want.get<double>();
            return v.is_number_float() && a == b && std::signbit(a) == std::signbit(b) ? ::testing::AssertionSuccess() : differ("float");
        }
        case json::value_t::string:
            return v.is_string() && v.str() == want.get<std::string>() ? ::testing::AssertionSuccess() : differ("string");
        case json::value_t::array: {
            if (!v.is_array() || v.size() != want.size()) return differ("array size");
            for (size_t i = 0; i < want.size(); ++i)
                if (auto r = same(v[i], want[i], at + "[" + std::to_string(i) + "]"); !r) return r;
            return ::testing::AssertionSuccess();
        }
        case json::value_t::object: {
            if (!v.is_object() || v.size() != want.size()) return differ("object size");
            // Both sides are walked in step, which is in bounds because the sizes were found
            // equal. The library keeps its keys sorted, so the document must hand them out sorted
            // too: "b", "a", "c" in the text comes back as a, b, c.
            auto m = v.begin();
            for (auto& [k, w] : want.items()) {
                if (m->key() != k) return differ("key " + std::string(m->key()) + " where " + k + " was expected");
                if (auto r = same(*m, w, at + "." + k); !r) return r;
                // Looking a key up must find the very member the walk is on, so addresses are
                // compared, not values.
                if (&v[k] != m) return differ("find(" + k + ")");
                ++m;
            }
            return ::testing::AssertionSuccess();
        }
        default: return differ("unexpected kind");
    }
}

void expectAsTheLibrary(const std::string& text) {
    // With false as the last argument the library marks a bad text as discarded instead of
    // throwing, so both parsers can be asked the same yes or no question.
    auto want = json::parse(text, nullptr, false);
    auto doc = JsonDoc::parse(text);
    ASSERT_EQ(doc.ok(), !want.is_discarded()) << text << "\n" << doc.error();
    if (doc.ok()) {
        EXPECT_TRUE(same(doc.root(), want)) << text;
    }
}

TEST(JsonDoc, ReadsEachTextAsTheLibraryDoes) {
    // Many cases sit right at a limit. 18446744073709551615 is the largest unsigned value and one
    // more turns into a float; -9223372036854775808 is the smallest signed value and one less does
    // the same. 1e-400 shrinks to zero, while 1e400 is refused. Of two equal keys the last value
    // counts, so "twice" is 3.
    const std::string cases[] = {
        // values and nesting
        "{}", "[]", "null", "true", "false", "0", "\"\"", " \t\r\n[ 1 , [ ] , { } ]\n",
        R"({"b": 1, "a": [true, false, null], "c": {"z": {}, "y": [[]]}})",
        "\xEF\xBB\xBF{\"after\": \"a byte-order mark\"}",
        R"({"twice": 1, "other": 2, "twice": 3})",
        // numbers: kinds and limits
        "-0", "0.0", "-0.0", "1e2", "1E+2", "2.5e-3", "-12", "123456789",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "1e-400", "-1e-400", "1e400", "01", "1.", ".5", "+1", "1e", "-", "- 1", "0x10", "1.5.5",
        // strings: escapes, surrogates, UTF-8
        R"("\"\\\/\b\f\n\r\t")", R"("\u0041\u00e9\u20ac\uD83D\uDE00")", R"("\u0000")", R"("\uD83D")", R"("\uDE00")",
        R"("\uD83Dx")", R"("\u12")", R"("\x")", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"", "\"\xC3\"", "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xFF\"", "\"a\tb\"", "\"a\nb\"", "\"open",
        // what JSON does not allow
        "", "   ", "[1,]", "{\"a\":1,}", "[1 2]", "{\"a\" 1}", "{a: 1}", "{'a': 1}", "[1] [2]", "// note\n{}",
        "NaN", "Infinity", "tru", "nul", "[", "{", "]", "{\"a\":", "[1,", "{\"a\"}", "{1: 2}",
    };
    for (auto& text : cases) expectAsTheLibrary(text);
}

// Everything we ship reads the same through both, key order and number kinds included.
TEST(JsonDoc, ReadsEveryShippedFileAsTheLibraryDoes) {
    const char* assets = std::getenv("VX_ASSETS");
    // The folder comes from the environment; a run without it fails here instead of passing with
    // nothing checked.
    ASSERT_NE(assets, nullptr);
    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(assets)) {
        if (e.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as they are, line ends included.
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The helper's own messages do not know the file, so the trace adds its path to every
        // failure.
        SCOPED_TRACE(e.path().string());
        expectAsTheLibrary(text.str());
        ++files;
    }
    // Guards against a wrong or nearly empty folder, where the loop would find nothing to compare
    // and pass.
    EXPECT_GT(files, 50);
}

TEST(JsonDoc, NestingAsDeepAsTheTextGoesNeitherRecursesNorHidesItsDepth) {
    // Not compared through same(), which calls itself once per level and could run out of stack at
    // this depth.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto doc = JsonDoc::parse(deep);
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(doc.depth(), 100000u);
    // Depth counts the containers around the deepest point: object, array, object makes 3. A bare
    // value has none and gives 0.
    EXPECT_EQ(JsonDoc::parse(R"({"a": [{"b": 1}], "c": {}})").depth(), 3u);
    EXPECT_EQ(JsonDoc::parse("7").depth(), 0u);
    EXPECT_FALSE(JsonDoc::parse(std::string(100000, '[')).ok());
}

TEST(JsonDoc, ARefusedTextSaysWhereAndReadsAsNull) {
    auto doc = JsonDoc::parse("{\n  \"a\": 1,\n  \"b\": tru\n}");
    EXPECT_FALSE(doc.ok());
    // The position is where the bad word starts, not where it breaks off: two spaces, "b", a colon
    // and a space fill columns 1 to 7, so tru begins at 8.
    EXPECT_EQ(doc.error(), "parse error at line 3, column 8: unexpected character");
    EXPECT_TRUE(doc.root().is_null());
}

TEST(JsonDoc, ValuesOutliveAMoveOfTheirDocument) {
    // Short texts sit inside a string's own storage; a move must not leave the values behind.
    auto doc = JsonDoc::parse(R"({"k": "v"})");
    JsonDoc moved = std::move(doc);
    EXPECT_EQ(moved.root()["k"].str(), "v");
    // A value of the wrong kind throws, while a missing key reads as null or as the given
    // fallback. Loaders can therefore probe for optional keys without a check first.
    EXPECT_THROW(moved.root()["k"].get<int>(), std::runtime_error);
    EXPECT_TRUE(moved.root()["missing"].is_null());
    EXPECT_EQ(moved.root().value("missing", "fallback"), "fallback");
}

}  // namespace
}  // namespace vx
