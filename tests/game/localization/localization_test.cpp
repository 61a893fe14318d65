// The language service, its files, the localized components and the language switch.
#include "game/localization/localization_manager.h"
#include "game/localization/localized_image.h"
#include "game/localization/localized_text.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/player_prefs.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/language_font.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;
using vx::test::activeIs;
using vx::test::GameTest;
using vx::test::runUntil;
using vx::test::TempAssets;

namespace {

// A scene with nothing but the service, loaded in these tests under the name and index of the
// start-up scene.
const char* kService = R"({"objects": [{"name": "LocalizationManager", "components": [{"type": "LocalizationManager"}]}]})";

struct Localization : GameTest {
    // Null until a scene has brought the service, so ready() tests the pointer before it asks for
    // the table.
    LocalizationManager* service() { return LocalizationManager::current(); }
    bool ready() { return runUntil(engine, [&] { return service() && service()->GetIsReady(); }); }
};

// Sets the environment's language for one test.
class SystemLanguage {
public:
    explicit SystemLanguage(const char* lang) {
        // Any of the four may decide the language on a developer's machine, so they are all saved
        // and cleared before LANG is set. Clearing LANG alone would leave the others in charge.
        for (const char* v : kVars) {
            const char* old = std::getenv(v);
            // An empty optional means the variable was unset, which is not the same as set to an
            // empty string; the destructor keeps the two apart.
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(v);
        }
        // With null, the four variables stay unset, which stands for a system that names no
        // language.
        if (lang) ::setenv("LANG", lang, 1);
    }
    // Restores on every way out of the scope, a failed assertion included. Entry `i` of the saved
    // values belongs to entry `i` of the variable names, so both loops must follow the same order.
    ~SystemLanguage() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) ::setenv(kVars[i], saved_[i]->c_str(), 1);
            else ::unsetenv(kVars[i]);
        }
    }

private:
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(Localization, FirstLaunchTakesTheSystemLanguage) {
    struct Case {
        const char* lang;
        const char* want;
    };
    // Russian is taken from the system, German has no table among the game's files and becomes
    // English, and no language at all becomes English too.
    for (auto c : {Case{"ru_RU.UTF-8", "Russian"}, Case{"de_DE.UTF-8", "English"}, Case{nullptr, "English"}}) {
        // Must outlive the load below, because the service reads the environment as it starts.
        SystemLanguage sys(c.lang);
        // A missing "Language" is what makes this a first launch; the round before has stored one.
        prefs().deleteKey("Language");
        // Emptied so that the log check below sees this round's lines and not those of an earlier
        // one.
        log.lines.clear();
        ASSERT_TRUE(load(kService, "Preload", 0));
        ASSERT_TRUE(ready());
        EXPECT_EQ(prefs().getString("Language"), c.want);
        EXPECT_EQ(service()->fileName, c.want);
        EXPECT_TRUE(log.contains("null lang"));
        EXPECT_NE(service()->GetLocalizedValue("menu_play"), "404");
        // The service outlives scene loads and the first one is kept, so the next round would
        // otherwise test the old service with its old language.
        Object::DestroyImmediate(service()->gameObject);
    }
}

// The table is on local disk: it is read as the service starts, ready before any frame.
TEST_F(Localization, TheTableIsReadyAtOnceAndMissingKeysReadFourOhFour) {
    prefs().setString("Language", "Russian");
    ASSERT_TRUE(load(kService, "Preload", 0));
    ASSERT_TRUE(service());
    // No frame has run since the load, so a table read later than the service's start would fail
    // here.
    EXPECT_TRUE(service()->GetIsReady());
    EXPECT_EQ(service()->GetLocalizedValue("menu_play"), "Играть");
    EXPECT_EQ(service()->GetLocalizedValue("no such key"), "404");
    EXPECT_TRUE(log.contains("data loaded: "));
}

TEST_F(Localization, ALanguageWeDoNotShipFallsBackToEnglish) {
    // The stored value is compared in full and with regard to case: a path, an unknown name and
    // the lower-case "english" are all refused.
    for (const char* stored : {"../../../etc/passwd", "Klingon", "english"}) {
        prefs().setString("Language", stored);
        log.lines.clear();
        ASSERT_TRUE(load(kService, "Preload", 0));
        ASSERT_TRUE(ready());
        EXPECT_EQ(service()->fileName, "English") << stored;
        // The preference is corrected too, so what is stored and what is shown agree from then on.
        EXPECT_EQ(prefs().getString("Language"), "English") << stored;
        EXPECT_TRUE(log.contains("is not one we ship; using English")) << stored;
        EXPECT_EQ(service()->GetLocalizedValue("menu_play"), "Play");
        Object::DestroyImmediate(service()->gameObject);
    }
}

TEST_F(Localization, EveryLanguageWhoseFileShipsIsTakenAndKept) {
    TempAssets assets;
    // The languages on offer follow from the files present. German becomes valid here because its
    // table exists, without any list in the code naming it.
    assets.write("StreamingAssets/English.json", R"({"items": [{"key": "menu_play", "value": "Play"}]})");
    assets.write("StreamingAssets/German.json", R"({"items": [{"key": "menu_play", "value": "Spielen"}]})");
    assets.write("StreamingAssets/Notes.txt", "not a language");
    assets.use();
    const auto langs = LocalizationManager::languages();
    // Compared as sets, so the order in which the files are found does not matter.
    EXPECT_EQ(std::set<std::string>(langs.begin(), langs.end()), (std::set<std::string>{"English", "German"}));
    for (const char* stored : {"German", "English"}) {
        prefs().setString("Language", stored);
        ASSERT_TRUE(load(kService, "Preload", 0));
        ASSERT_TRUE(ready());
        EXPECT_EQ(service()->fileName, stored);
        EXPECT_EQ(prefs().getString("Language"), stored);
        EXPECT_EQ(service()->GetLocalizedValue("menu_play"), stored == std::string("German") ? "Spielen" : "Play");
        Object::DestroyImmediate(service()->gameObject);
    }
    // Only such files: a name that is none of them is still refused.
    for (const char* stored : {"Notes", "Notes.txt", "../StreamingAssets/German", "Russian"}) {
        // "Notes" has no table, and the path is refused although it leads to one that exists.
        // "Russian" is refused because the temporary files do not hold it: what counts is the
        // files in use.
        EXPECT_EQ(LocalizationManager::shippedOrEnglish(stored), "English") << stored;
    }
}

TEST_F(Localization, BadFilesStillMakeTheTableReady) {
    struct Case {
        // Null means that no file is written, the case of a missing table.
        const char* file;
        const char* line;  // logged
        const char* key;   // and what a lookup then reads
        const char* value;
    };
    // The rows go from no file, through broken text and a list in place of an object, to tables
    // that are partly usable. In the fourth, "a" and "b" each come twice, hence 2 repeats, and "a"
    // keeps "first". In the fifth, a numeric key, a null and an entry without a value make 3
    // skipped, while "a" is still read.
    const Case cases[] = {
        {nullptr, "No Language! Error: ", "a", "404"},
        {"{\"items\": [{\"key\": \"a\", \"value\": \"x\"", "not a language table", "a", "404"},
        {"[1, 2]", "not a language table", "a", "404"},
        {"{\"items\": [{\"key\": \"a\", \"value\": \"first\"}, {\"key\": \"b\", \"value\": \"2\"},"
         " {\"key\": \"a\", \"value\": \"second\"}, {\"key\": \"b\", \"value\": \"3\"}]}",
         "2 repeated keys (first \"a\"); the first entry of each is kept", "a", "first"},
        {"{\"items\": [{\"key\": 5, \"value\": \"x\"}, null, {\"key\": \"a\", \"value\": \"kept\"}, {\"key\": \"b\"}]}",
         "3 entries without a text key and value skipped", "a", "kept"},
    };
    for (auto& c : cases) {
        // Made anew for each row, so the first row finds no file and no row reads another's.
        TempAssets assets;
        if (c.file) assets.write("StreamingAssets/English.json", c.file);
        assets.use();
        prefs().setString("Language", "English");
        log.lines.clear();
        ASSERT_TRUE(load(kService, "Preload", 0));
        // A service that stayed unready on a bad file would hold the game in its start-up scene,
        // so readiness is required in each row.
        ASSERT_TRUE(ready()) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        // One summary line per load, however many entries are at fault.
        EXPECT_EQ(log.count(c.line), 1) << c.line;
        EXPECT_EQ(service()->GetLocalizedValue(c.key), c.value) << c.line;
        Object::DestroyImmediate(service()->gameObject);
    }
}

TEST_F(Localization, ReloadingTheStartUpSceneKeepsTheFirstService) {
    prefs().setString("Language", "English");
    // Index 0 of the game's own build list is the start-up scene, which moves on to the menu by
    // itself once the table is ready.
    ASSERT_TRUE(engine.loadSceneNow(0));
    ASSERT_TRUE(runUntil(engine, [&] { return activeIs(engine, "Menu"); }));
    LocalizationManager* first = service();
    ASSERT_TRUE(first);
    ASSERT_TRUE(engine.loadScene("Preload"));
    ASSERT_TRUE(runUntil(engine, [&] { return activeIs(engine, "Menu"); }, 10));
    // The scene brings a second service along; it must give way to the first, which other objects
    // may already hold.
    EXPECT_EQ(service(), first);
    // The argument includes inactive objects, so a second copy that was merely switched off would
    // be counted.
    EXPECT_EQ(FindObjectsOfType<LocalizationManager>(true).size(), 1u);
    EXPECT_EQ(first->GetLocalizedValue("menu_play"), "Play");
    // The second copy must not have read the table before giving way, so the line appears once
    // over both passes.
    EXPECT_EQ(log.count("data loaded: "), 1);
}

TEST_F(Localization, LocalizedTextTakesTheTableAndTheLanguageFont) {
    // Stored before the first load, since the font is chosen from the preference and needs no
    // service.
    prefs().setString("Language", "Russian");
    const char* scene = R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "T", "components": [{"type": "Text", "text": "scene text"}, {"type": "LocalizedText", "key": "menu_play"}]},
      {"name": "U", "components": [{"type": "Text", "text": "scene text"}, {"type": "LocalizedText", "key": "nothing"}]}]}]})";
    // No service yet: the scene's text stays; the font still follows the language.
    ASSERT_TRUE(load(scene));
    engine.frame(1.0 / 60);
    Text* t = FindObjectOfType<LocalizedText>()->txt.get();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "scene text");
    EXPECT_EQ(t->font, Font::Load("Fonts/Russian"));

    ASSERT_TRUE(load(kService, "Preload", 0));
    ASSERT_TRUE(ready());
    // The same scene again, now with the service alive from the load before it, so the texts are
    // replaced this time.
    ASSERT_TRUE(load(scene));
    engine.frame(1.0 / 60);
    auto texts = FindObjectsOfType<Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "Играть");
    // A key missing from the table shows as "404" on screen; the scene's own text stays only when
    // there is no service.
    EXPECT_EQ(texts[1]->text, "404");
}

TEST_F(Localization, FontRuleVariants) {
    prefs().setString("Language", "English");
    EXPECT_EQ(LanguageFont::standard(), Font::Load("Fonts/English"));
    // Null means that the text keeps the font it has; this rule acts for Russian alone.
    EXPECT_EQ(LanguageFont::russianOnly(), nullptr);
    EXPECT_EQ(LanguageFont::label(false), Font::Load("fonts/font"));
    prefs().setString("Language", "Russian");
    EXPECT_EQ(LanguageFont::russianOnly(), Font::Load("Fonts/Russian"));
    // The stored name becomes part of a file path, so it is checked against the shipped languages
    // first. This one would resolve to an existing font and still gives the English one.
    prefs().setString("Language", "../Fonts/Russian");
    EXPECT_EQ(LanguageFont::standard(), Font::Load("Fonts/English"));  // never a path of the player's making
}

TEST_F(Localization, LocalizedImagePicksTheLanguagesPicture) {
    // Sign offers both languages and takes the coin. Badge has no picture at first and gets the
    // lock. Other offers English only, so with Russian stored its disc stays.
    prefs().setString("Language", "Russian");
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/sign"},
        {"type": "LocalizedImage", "Type": "SpriteRender", "Imgs": [
          {"Language": "English", "Img": "Sprites/Props/key"}, {"Language": "Russian", "Img": "Sprites/Props/coin"}]}]},
      {"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Badge", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}, {"type": "Image"},
          {"type": "LocalizedImage", "Type": "ImageRender", "Resize": true, "Imgs": [
            {"Language": "Russian", "Img": "Sprites/UI/lock"}]}]},
        {"name": "Other", "components": [{"type": "Image", "sprite": "Sprites/UI/disc"},
          {"type": "LocalizedImage", "Imgs": [{"Language": "English", "Img": "Sprites/UI/lock"}]}]}]}
    ]})"));
    engine.frame(1.0 / 60);
    EXPECT_EQ(GameObject::Find("Sign")->GetComponent<SpriteRenderer>()->sprite->texture, Sprite::Load("Sprites/Props/coin")->texture);
    GameObject* badge = GameObject::Find("Badge");
    EXPECT_EQ(badge->GetComponent<Image>()->sprite->texture, Sprite::Load("Sprites/UI/lock")->texture);
    // "Resize" replaces the 10 by 10 of the scene with 64 by 64.
    EXPECT_EQ(badge->GetComponent<RectTransform>()->sizeDelta, Vec2(64, 64));
    EXPECT_EQ(GameObject::Find("Other")->GetComponent<Image>()->sprite->texture, Sprite::Load("Sprites/UI/disc")->texture);
    // The picture is chosen once, after which the component switches itself off, even where no
    // entry matched. The argument makes the search include inactive objects.
    for (auto* li : FindObjectsOfType<LocalizedImage>(true)) EXPECT_FALSE(li->enabled());
}

// Every key the code asks for by name is in each language file, and the files
// hold the same keys.
TEST(LanguageFiles, HoldEveryKeyTheCodeNames) {
    // These names are written out by hand, so a key newly asked for in the code has to be added
    // here to be covered.
    std::vector<std::string> named = {
        "choose_text", "locked_text", "level_text", "extra_level_text", "secret_level_text", "deaths_text",
        "jumps_text", "reloads_text", "score_text", "lvl_algoritm_error", "lvl_boss", "lvl_boss1", "lvl_boss2",
        "lvl_boss3", "lvl_boss14", "lvl_clicker2", "lvl_clicker3", "lvl_cowboy2", "lvl_cowboy3", "lvl_cowboy4",
        "lvl_dance", "lvl_dance1", "lvl_dance3", "lvl_dance14", "lvl_dance15", "lvl_dance16", "lvl_dance17",
        "lvl_drugs3", "lvl_file", "lvl_hoogle2", "lvl_keep_calm1", "lvl_keep_calm2", "lvl_keep_calm3",
        "lvl_keep_calm4", "lvl_memory1", "lvl_memory2", "lvl_quality1", "lvl_quality2", "lvl_red1", "lvl_red2",
        "lvl_respawn1", "lvl_respawn2", "lvl_sniper1", "lvl_sniper2", "lvl_speed1", "lvl_speed2", "lvl_tetris1",
        "lvl_time_change1", "lvl_time_change2", "lvl_tutorial1", "lvl_tutorial2", "lvl_tutorial3"};
    // Built from a stem and a number: the claw's errors, the dance lines, the boss's taunts.
    for (int k = 0; k <= 6; ++k) named.push_back("lvl_algoritm_error" + std::to_string(k));
    // Overlaps with the "lvl_dance3" listed above, which does no harm, as a name checked twice
    // gives the same answer.
    for (int k = 3; k <= 13; ++k) named.push_back("lvl_dance" + std::to_string(k));
    // Fills the gap between "lvl_boss3" and "lvl_boss14" in the list above.
    for (int k = 4; k <= 13; ++k) named.push_back("lvl_boss" + std::to_string(k));

    std::map<std::string, std::set<std::string>> keys;
    for (const char* lang : {"English", "Russian"}) {
        auto text = Resources::readText(std::string("StreamingAssets/") + lang + ".json");
        ASSERT_TRUE(text) << lang;
        auto data = LocalizationManager::parse(*text, lang);
        for (auto& item : data.items) {
            // insert() reports false for a key already in the set, which is how a repeat within
            // one file is found.
            EXPECT_TRUE(keys[lang].insert(item.key).second) << lang << " repeats " << item.key;
            EXPECT_FALSE(item.value.empty()) << lang << " " << item.key;
        }
        for (auto& k : named) EXPECT_TRUE(keys[lang].count(k)) << lang << " lacks " << k;
    }
    // Catches a key that one language has and the other lacks even when the list above does not
    // name it.
    EXPECT_EQ(keys["English"], keys["Russian"]);
}

}  // namespace
