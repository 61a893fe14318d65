// Flags and colours as they are stored.
#include "game/settings/prefs_x.h"

#include "game/core/reset.h"
#include "tests/game/game_test.h"

using namespace vx;
using vx::test::GameTest;

using PrefsEncodings = GameTest;

// Pins down how PlayerPrefsX packs flags into integers and colours into Base64 strings, and what
// Reset and CleanSave do to such keys. The tests write through PlayerPrefsX and read the raw
// store, or the other way round, so the stored format is checked and not just the round trip. Bad
// values are planted raw, and the captured log shows which of them are reported.
TEST_F(PrefsEncodings, WhiteIsTheTwentyFourCharacterFloatArray) {
    PlayerPrefsX::SetColor("Col1", Color::white());
    std::string s = prefs().getString("Col1");
    EXPECT_EQ(s.size(), 24u);
    auto bytes = PlayerPrefsX::base64Decode(s);
    ASSERT_TRUE(bytes);
    // One leading byte and four floats of 1.0, low byte first, make 17 bytes. Base64 turns each
    // started group of three into four characters: six groups, 24 characters.
    std::vector<unsigned char> expected{0};
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {0x00, 0x00, 0x80, 0x3F});
    EXPECT_EQ(*bytes, expected);
    EXPECT_EQ(PlayerPrefsX::GetColor("Col1"), Color::white());
    // Three different channels would show a swapped order, which white cannot. All of them are
    // exact in binary, so plain equality holds.
    PlayerPrefsX::SetColor("Col2", Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(PlayerPrefsX::GetColor("Col2"), Color(0.25f, 0.5f, 0.75f, 1));
}

TEST_F(PrefsEncodings, MalformedColoursLogAndReadAsTransparentBlack) {
    // A null rawString means that bytes are encoded and stored; otherwise the string goes in as it
    // is. A null line means that nothing may be logged.
    struct Case {
        std::vector<unsigned char> bytes;
        const char* rawString;
        const char* line;
    };
    std::vector<unsigned char> three{0};
    for (int i = 0; i < 12; ++i) three.push_back(0x11);
    std::vector<unsigned char> kind1{1};
    for (int i = 0; i < 16; ++i) kind1.push_back(0);
    const Case cases[] = {
        {three, nullptr, nullptr},                                   // 13 bytes: three floats
        {kind1, nullptr, "Col1 is not a Float array"},               // another kind of array
        {{0, 1, 2}, nullptr, "Corrupt preference file for Col1"},    // ragged
        {{}, "not base64!", "Corrupt preference file for Col1"},     // not Base64 at all
        {{}, "", "Corrupt preference file for Col1"},                // empty
    };
    for (auto& c : cases) {
        log.lines.clear();
        prefs().setString("Col1", c.rawString ? c.rawString : PlayerPrefsX::base64Encode(c.bytes));
        // The default here is white, yet the result is clear: the default serves only a missing
        // key, as the last two checks show, and not a damaged one.
        EXPECT_EQ(PlayerPrefsX::GetColor("Col1", Color::white()), Color::clear());
        if (c.line) EXPECT_TRUE(log.contains(c.line)) << c.line;
        else EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_EQ(PlayerPrefsX::GetColor("Absent"), Color::clear());
    EXPECT_EQ(PlayerPrefsX::GetColor("Absent", Color::black()), Color::black());
}

TEST_F(PrefsEncodings, FlagsAreTrueOnlyForOne) {
    prefs().setInt("f", 2);
    EXPECT_FALSE(PlayerPrefsX::GetBool("f"));
    // A stored 2 is false even with a default of true, since the default counts only when the key
    // is missing.
    EXPECT_FALSE(PlayerPrefsX::GetBool("f", true));
    PlayerPrefsX::SetBool("f", true);
    EXPECT_EQ(prefs().getInt("f"), 1);
    EXPECT_TRUE(PlayerPrefsX::GetBool("absent", true));
    EXPECT_FALSE(PlayerPrefsX::GetBool("absent"));
}

TEST_F(PrefsEncodings, ResetWithEmptyListsTouchesOnlyProgress) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "R", "components": [{"type": "Reset"}]}]})"));
    prefs().setInt("deaths", 9);
    prefs().setInt("lvl", 40);
    prefs().setString("secret", "1010000000");
    PlayerPrefsX::SetBool("ResUse", true);
    PlayerPrefsX::SetColor("Col1", Color(1, 0, 0, 1));
    GameObject::Find("R")->GetComponent<Reset>()->Delete();
    EXPECT_EQ(prefs().getInt("deaths"), 9);
    EXPECT_EQ(PlayerPrefsX::GetColor("Col1"), Color(1, 0, 0, 1));
    EXPECT_EQ(prefs().getInt("lvl"), 1);
    EXPECT_EQ(prefs().getString("secret"), "0000000000");
    // Reading with a default of true tells a stored false from a deleted key, which would come
    // back as true.
    EXPECT_FALSE(PlayerPrefsX::GetBool("ResUse", true));
    // Delete only requests the scene load. No frame has run since, so it is still pending.
    EXPECT_TRUE(engine.hasPendingLoad());
}

TEST_F(PrefsEncodings, ResetClearsItsListsAndCleanSaveItsFlag) {
    prefs().setInt("deaths", 9);
    PlayerPrefsX::SetBool("Seen", true);
    PlayerPrefsX::SetBool("Done", true);
    ASSERT_TRUE(load(R"({"objects": [{"name": "R", "components": [
        {"type": "Reset", "bool_keys": ["Seen"], "int_keys": ["deaths"]},
        {"type": "CleanSave", "key": "Done"}]}]})"));
    // CleanSave has done its work by the end of the load, before Delete is called, which is why
    // the flags are stored before the scene is loaded.
    EXPECT_FALSE(PlayerPrefsX::GetBool("Done", true));
    GameObject::Find("R")->GetComponent<Reset>()->Delete();
    EXPECT_EQ(prefs().getInt("deaths"), 0);
    EXPECT_FALSE(PlayerPrefsX::GetBool("Seen", true));
}
