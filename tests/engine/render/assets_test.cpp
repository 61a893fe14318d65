// Textures, sprites, materials and fonts as the game loads and edits them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_layout.h"
#include "render_world.h"
#include "tests/engine/io/scratch_dir.h"

using namespace vx;
using vx::test::RenderWorld;

namespace {
// The test names below are aliases of this one type, so gtest reports them by subject while they
// share the same setup. gtest builds a new fixture object for each test, so the captured log a
// test reads is its own member and not one passed on from the test before.
struct Quiet : ::testing::Test {
    LogCapture log;
    Quiet() { Log::setQuiet(true); }
};
using TextureTest = Quiet;
using SpriteTest = Quiet;
using MaterialTest = Quiet;
using TextTest = Quiet;
}  // namespace

TEST_F(TextureTest, PixelsRoundTripAndStayInside) {
    // Width and height differ so that a mix-up of x and y, or a row stride taken from the height,
    // shows in the byte index checked below.
    Texture2D t(4, 3);
    EXPECT_EQ(t.GetPixel(1, 1), Color::clear());
    EXPECT_EQ(t.filterMode, FilterMode::Point);
    t.SetPixel(3, 2, {1, 0, 0, 1});
    EXPECT_EQ(t.GetPixel(3, 2), Color(1, 0, 0, 1));
    // Row 0 is the bottom row of the RGBA bytes.
    EXPECT_EQ(t.rgba()[(2 * 4 + 3) * 4], 255);
    t.SetPixel(4, 0, Color::white());  // outside: ignored
    t.SetPixel(-1, 0, Color::white());
    // 99 is cut to column 3 and row 2, the texel painted red above.
    EXPECT_EQ(t.GetPixel(99, 99), Color(1, 0, 0, 1));  // reads clamp to the corner
    // The version is read after the last SetPixel, so the rise can come from Apply alone.
    const uint64_t v = t.version();
    t.Apply();
    EXPECT_GT(t.version(), v);
}

TEST_F(TextureTest, SetPixelsOfTheWrongLengthChangesNothing) {
    Texture2D t(2, 2);
    // Three colours for four texels: the whole array is refused. A partial copy would have turned
    // texel (0, 0) white, which is why that one is read back.
    t.SetPixels(std::vector<Color>(3, Color::white()));
    EXPECT_TRUE(log.contains("3 pixels for a 2x2 texture"));
    EXPECT_EQ(t.GetPixel(0, 0), Color::clear());
    t.SetPixels(std::vector<Color>(4, Color::white()));
    EXPECT_EQ(t.GetPixels(), std::vector<Color>(4, Color::white()));
}

TEST_F(TextureTest, ZeroSizeBecomesOnePixel) {
    Texture2D t(0, -3);
    EXPECT_EQ(t.width(), 1);
    EXPECT_EQ(t.height(), 1);
    EXPECT_TRUE(log.contains("raised to at least 1x1"));
}

TEST_F(SpriteTest, CreateClampsTheRectAndRejectsABadScale) {
    auto t = std::make_shared<Texture2D>(16, 16);
    // The rect asks for 16 pixels from 8 on in a texture 16 wide, so 16 - 8 = 8 are left each way.
    // The scale of 0 is replaced by 100. Each correction logs one warning, which makes the count
    // of 2; it is taken before the null texture is tried.
    auto s = Sprite::Create(t, {8, 8, 16, 16}, {0.5f, 0.5f}, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect, (Rect{8, 8, 8, 8}));
    EXPECT_EQ(s->pixelsPerUnit, 100.f);
    EXPECT_EQ(log.count("Sprite.Create"), 2);
    EXPECT_FALSE(Sprite::Create(nullptr, {0, 0, 1, 1}));
    // 16 pixels at 16 pixels per unit make one unit, and the full rect maps to the full 0..1 uv
    // range.
    auto whole = Sprite::Create(t, {0, 0, 16, 16}, {0.5f, 0.5f}, 16);
    EXPECT_EQ(whole->size(), Vec2(1, 1));
    EXPECT_EQ(whole->uv(), (Rect{0, 0, 1, 1}));
}

TEST_F(SpriteTest, LoadTakesImportSettingsFromTheSideFile) {
    auto s = Sprite::Load("tests/render/quadrants");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelsPerUnit, 16.f);
    EXPECT_EQ(s->pivot, Vec2(0.5f, 0));
    EXPECT_EQ(s->size(), Vec2(1, 1));
    EXPECT_EQ(s->texture->filterMode, FilterMode::Point);
    // The PNG's top-left quadrant is red; our rows run bottom up.
    EXPECT_EQ(s->texture->GetPixel(0, 15), Color(1, 0, 0, 1));
    // The bottom left is blue and the top left red, so a loader that forgot to flip the PNG's rows
    // would swap the two.
    EXPECT_EQ(s->texture->GetPixel(0, 0), Color(0, 0, 1, 1));

    // The name may carry its extension or leave it off. This sprite gets 100 pixels per unit,
    // hence 32 / 100 = 0.32 units, and smooth filtering, whereas a Texture2D made in code starts
    // as Point.
    auto plain = Sprite::Load("tests/render/theme_block.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pixelsPerUnit, 100.f);
    EXPECT_EQ(plain->texture->filterMode, FilterMode::Bilinear);
    EXPECT_EQ(plain->size(), Vec2(0.32f, 0.32f));
}

TEST_F(SpriteTest, LoadIsSharedCaseBlindAndNullWhenMissing) {
    auto a = Sprite::Load("tests/render/theme_block");
    // Comparing the pointers compares addresses: the other spelling must give the same object, not
    // an equal copy.
    EXPECT_EQ(a, Sprite::Load("Tests/Render/THEME_BLOCK"));
    EXPECT_FALSE(Sprite::Load("tests/render/nothing"));
    EXPECT_FALSE(Sprite::Load("../assets/tests/render/theme_block"));
}

TEST_F(MaterialTest, PropertiesFollowTheShader) {
    // One material and property to ask about; `initial` is the colour a new material reports
    // before anything is set.
    struct Row {
        const char* shader;
        const char* property;
        bool has;
        Color initial;
    };
    // Which properties exist, and their first values, come from the shader. Asking for a colour
    // the shader lacks is no failure: it reads as clear.
    for (const Row& r : {Row{"Sprites/Default", "_Color", true, Color::white()},
                         Row{"Sprites/Default", "_NewColor", false, Color::clear()},
                         Row{"Custom/Theme", "_NewColor", true, Color::white()},
                         Row{"Custom/Theme", "_NewColor2", true, Color::black()},
                         Row{"Custom/Theme", "_Color", false, Color::clear()},
                         Row{"Standard", "_Color", true, Color::white()}}) {
        Material m(r.shader);
        EXPECT_EQ(m.HasProperty(r.property), r.has) << r.shader << " " << r.property;
        EXPECT_EQ(m.GetColor(r.property), r.initial) << r.shader << " " << r.property;
    }
    Material m("Custom/Theme");
    m.SetColor("_NewColor2", {0, 1, 0, 1});
    EXPECT_EQ(m.GetColor("_NewColor2"), Color(0, 1, 0, 1));
    // An unknown shader does not leave the old one in place: the material falls back to
    // Sprites/Default and logs the name it was given.
    m.setShader("Custom/Missing");
    EXPECT_EQ(m.shader(), "Sprites/Default");
    EXPECT_TRUE(log.contains("unknown shader \"Custom/Missing\""));
}

TEST_F(MaterialTest, FilesLoadOnceAndBadOnesSayWhy) {
    auto m = Material::Load("tests/render/Theme");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Theme");
    EXPECT_EQ(m->shader(), "Custom/Theme");
    EXPECT_EQ(m->GetColor("_NewColor"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m->GetColor("_NewColor2"), Color(0, 64 / 255.f, 1, 1));
    // Colours set at start-up must hold for every later scene: the same object comes back.
    m->SetColor("_NewColor", Color::white());
    // Different case and a spelled-out extension still reach the loaded material, so the colour is
    // the white just set and not the file's (1, 0.5, 0).
    EXPECT_EQ(Material::Load("tests/render/theme.json")->GetColor("_NewColor"), Color::white());

    // A file that cannot be used gives null, and the log must name both the file and the reason.
    EXPECT_FALSE(Material::Load("tests/render/BadShader"));
    EXPECT_TRUE(log.contains("BadShader.json"));
    EXPECT_TRUE(log.contains("unknown shader \"Custom/Nothing\""));
    EXPECT_FALSE(Material::Load("tests/render/BadField"));
    EXPECT_TRUE(log.contains("colour: unknown field"));
}

TEST_F(MaterialTest, RegistryHoldsEveryLiveMaterial) {
    // Asks for the list anew on each call, so it sees the registry as it stands then, and looks
    // for the address, not for an equal material.
    auto has = [](const Material* m) {
        auto all = Material::all();
        return std::find(all.begin(), all.end(), m) != all.end();
    };
    auto loaded = Material::Load("Materials/Theme");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(has(loaded.get()));
    // Counted while `loaded` is alive, so the copy below is the one thing that changes the number.
    const size_t before = Material::all().size();
    {
        Material copy(*loaded);
        EXPECT_EQ(copy.name, "Theme (Instance)");
        EXPECT_TRUE(has(&copy));
        EXPECT_EQ(Material::all().size(), before + 1);
    }
    // The copy died with its block. Its destructor must take it off the list, or all() would hand
    // out a pointer to a dead stack object.
    EXPECT_EQ(Material::all().size(), before);
}

// A realtime colour loader sets the shared material and then writes the renderer's own
// copy every frame: that must not make a new material each time.
TEST_F(RenderWorld, OwnMaterialIsMadeOnceAndRefreshedFromTheShared) {
    auto shared = std::make_shared<Material>("Custom/Theme");
    shared->name = "Shared";
    auto* r = sprite(solid());
    r->setSharedMaterial(shared);
    // Counted once the shared material exists and before the first material() call, so the own
    // copy is the single addition expected at the end.
    const size_t before = Material::all().size();
    Material* own = r->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->name, "Shared (Instance)");
    EXPECT_EQ(r->sharedMaterial(), own);
    // Writing to the own copy must not reach the shared material, which still shows the shader's
    // black.
    own->SetColor("_NewColor2", {1, 0, 0, 1});
    EXPECT_EQ(shared->GetColor("_NewColor2"), Color::black());
    // Each pass puts the shared material back and gives it a new blue: 0, 0.25, 0.5, 0.75, 1. The
    // cast keeps the division from being a whole-number one. material() must then return the same
    // address as before, holding the new colour.
    for (int frame = 0; frame < 5; ++frame) {
        r->setSharedMaterial(shared);
        shared->SetColor("_NewColor", {0, 0, (float)frame / 4, 1});
        Material* again = r->material();
        EXPECT_EQ(again, own);
        EXPECT_EQ(again->GetColor("_NewColor"), shared->GetColor("_NewColor"));
    }
    EXPECT_EQ(Material::all().size(), before + 1);
}

TEST_F(TextTest, Utf8DecodingSkipsWhatIsBroken) {
    struct Row {
        std::string in;
        std::vector<uint32_t> out;
    };
    // Broken sequences vanish without a replacement character, and the sound letters round them
    // stay. For example П is the bytes D0 9F, and 0x10 << 6 | 0x1F = 0x41F; ED A0 80 would come to
    // 0xD800, which is a surrogate and so is dropped.
    for (const Row& r : {Row{"Hi", {'H', 'i'}},
                         Row{"Привет", {0x41F, 0x440, 0x438, 0x432, 0x435, 0x442}},
                         Row{"a\xED\xA0\x80z", {'a', 'z'}},        // an encoded lone surrogate
                         Row{"a\xC0\x80z", {'a', 'z'}},            // overlong
                         Row{"a\xE2\x82", {'a'}},                  // cut short
                         Row{"\xF0\x9F\x98\x80", {0x1F600}}}) {    // outside the BMP is fine
        EXPECT_EQ(decodeUtf8(r.in), r.out) << r.in;
    }
}

TEST_F(TextTest, FontsLoadByEitherFolderAndRenderCyrillic) {
    auto en = Font::Load("Fonts/English");
    auto ru = Font::Load("Fonts/Russian");
    auto def = Font::Load("fonts/font");
    ASSERT_TRUE(en && ru && def);
    EXPECT_EQ(Font::defaultFont(), def);
    const Font::Glyph* g = ru->glyph(0x41F, 32, false);  // П
    ASSERT_TRUE(g);
    EXPECT_GE(g->page, 0);
    EXPECT_GT(g->box.width, 5);
    EXPECT_GT(g->advance, 10);
    // A space is a real glyph with nothing to draw: the pointer is valid and page -1 says that no
    // page holds an image of it. Code that looks up a page must test for this first.
    const Font::Glyph* space = en->glyph(' ', 32, false);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->page, -1);
    EXPECT_FALSE(Font::Load("Fonts/Klingon"));
}

// FreeType reads the font file itself: a file that is no font, or nothing at all,
// gives no font and a warning naming it, never a crash on the first glyph.
TEST_F(TextTest, AFontFileThatIsNoFontGivesNoFontAndAWarning) {
    test::ScratchDir dir;
    test::writeFile(dir.path / "Fonts" / "Garbage.ttf", std::string(4096, 'x'));
    test::writeFile(dir.path / "Fonts" / "Empty.ttf", "");
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one and be empty.
    test::writeFile(dir.path / "Fonts" / "Cut.ttf", std::string("\0\1\0\0\0\x12\0\x01", 8));  // a header and nothing after
    Resources::setRoot(dir.path);
    for (const char* name : {"Garbage", "Empty", "Cut"}) {
        // EXPECT and not ASSERT: a failed ASSERT would leave the test at once and skip the setRoot
        // below, so later tests would look for assets in the scratch folder.
        EXPECT_EQ(Font::Load(std::string("Fonts/") + name), nullptr) << name;
        EXPECT_TRUE(log.contains("Font not readable: ") && log.contains(std::string(name) + ".ttf")) << name;
    }
    Resources::setRoot(std::getenv("VX_ASSETS"));
}

// The first glyph page is small (a menu's words fit in it); more glyphs open full
// pages. On every page each glyph's coverage lies inside its own box, in white, and
// nothing is written anywhere else.
TEST_F(TextTest, GlyphsFillASmallFirstPageThenFullOnesEachInItsOwnBox) {
    auto font = Font::Load("Fonts/English");
    ASSERT_TRUE(font);
    // These pointers are read after many more glyph() calls, so the font must keep its glyphs at
    // fixed addresses while it grows.
    std::vector<const Font::Glyph*> glyphs;
    // '!' to '~' is 94 characters, so three sizes ask for 282 glyphs, enough to overflow the small
    // first page.
    for (int px : {40, 56, 72})
        for (uint32_t c = '!'; c <= '~'; ++c)
            if (const Font::Glyph* g = font->glyph(c, px, false); g && g->page >= 0) glyphs.push_back(g);
    int pages = 0;
    for (const auto* g : glyphs) pages = std::max(pages, g->page + 1);
    ASSERT_GE(pages, 2) << "enough glyphs to need a second page";
    EXPECT_EQ(font->page(0)->width(), 256);
    EXPECT_EQ(font->page(1)->width(), 512);
    for (int page = 0; page < pages; ++page) {
        const Texture2D& t = *font->page(page);
        const int size = t.width();
        std::vector<char> inBox((size_t)size * size, 0);
        for (const auto* g : glyphs) {
            if (g->page != page) continue;
            const int x0 = (int)std::lround(g->uv.x * size), y0 = (int)std::lround(g->uv.y * size);
            // The box is in pixels and the uv in fractions of the page, one texel to a pixel.
            // Exact comparison works because the page sizes are powers of two: 20 / 256 = 0.078125
            // and back loses nothing.
            ASSERT_EQ(g->uv.width * size, g->box.width);
            ASSERT_EQ(g->uv.height * size, g->box.height);
            int covered = 0;
            for (int y = y0; y < y0 + (int)g->box.height; ++y)
                for (int x = x0; x < x0 + (int)g->box.width; ++x) {
                    inBox[(size_t)y * size + x] = 1;
                    // The fourth byte of a texel is its alpha, which holds the coverage.
                    covered += t.rgba()[((size_t)y * size + x) * 4 + 3] > 0;
                }
            EXPECT_GT(covered, 0) << "a glyph with nothing drawn on page " << page;
        }
        for (int i = 0; i < size * size; ++i) {
            const uint8_t* px = &t.rgba()[(size_t)i * 4];
            // White is required even where alpha is 0, so that filtering at a glyph's edge blends
            // in no dark fringe.
            ASSERT_TRUE(px[0] == 255 && px[1] == 255 && px[2] == 255) << "page " << page << " texel " << i;
            if (!inBox[(size_t)i]) {
                ASSERT_EQ(px[3], 0) << "page " << page << " texel " << i << " outside every glyph";
            }
        }
    }
}

TEST_F(TextTest, LinesWrapAtSpacesAndAlignInTheirBox) {
    TextStyle st;
    st.font = Font::Load("Fonts/English");
    st.size = 20;
    // Box widths below are multiples of this measured width, so the test does not depend on the
    // font's exact proportions.
    const float word = measureText("word", st).x;
    ASSERT_GT(word, 10);
    const float lineH = st.font->metrics(20).lineHeight;

    st.alignment = TextAnchor::UpperLeft;
    // At 2.5 words wide the first line has room for two words and the space between them; the
    // third goes to a second line.
    TextLayout l = layoutText("word word word", st, {0, 0, word * 2.5f, 200});
    EXPECT_EQ(l.lines, 2);
    EXPECT_NEAR(l.size.y, 2 * lineH, 0.01f);
    // A word too long for the line is cut inside.
    EXPECT_EQ(layoutText("wordwordword", st, {0, 0, word * 2.5f, 200}).lines, 2);
    // A box of zero width does not wrap, so the four lines come from the line breaks alone, the
    // empty one included.
    EXPECT_EQ(layoutText("a\nb\n\nc", st, {0, 0, 0, 0}).lines, 4);

    // Leftmost and rightmost edge of the drawn glyphs. These are the glyphs' own rects, not their
    // advances, so the checks below allow a few pixels.
    auto spanX = [](const TextLayout& t) {
        float lo = 1e9f, hi = -1e9f;
        for (auto& g : t.glyphs) lo = std::min(lo, g.rect.x), hi = std::max(hi, g.rect.x + g.rect.width);
        return std::pair{lo, hi};
    };
    auto spanY = [](const TextLayout& t) {
        float lo = 1e9f, hi = -1e9f;
        for (auto& g : t.glyphs) lo = std::min(lo, g.rect.y), hi = std::max(hi, g.rect.y + g.rect.height);
        return std::pair{lo, hi};
    };
    // The box spans x 100 to 500 and y 100 to 200, so its middle is x = 300.
    const Rect box{100, 100, 400, 100};
    st.alignment = TextAnchor::MiddleCenter;
    auto [cx0, cx1] = spanX(layoutText("word", st, box));
    EXPECT_NEAR((cx0 + cx1) / 2, 300, 3);
    auto [cy0, cy1] = spanY(layoutText("word", st, box));
    EXPECT_GT(cy0, 100);
    EXPECT_LT(cy1, 200);
    st.alignment = TextAnchor::LowerRight;
    auto [rx0, rx1] = spanX(layoutText("word", st, box));
    EXPECT_NEAR(rx1, 500, 3);
    // y grows upwards here, so the lower edge is y = 100 and the lowest glyph edge must come near
    // it.
    auto [ry0, ry1] = spanY(layoutText("word", st, box));
    EXPECT_LT(ry0, 110);  // the baseline's descent sits at the bottom
}

TEST_F(TextTest, BoldIsWiderAndTextWithoutAFontDrawsNothing) {
    TextStyle st;
    st.font = Font::Load("Fonts/English");
    st.size = 24;
    const float plain = measureText("Bold text", st).x;
    st.bold = true;
    EXPECT_GT(measureText("Bold text", st).x, plain);
    // These are the surrogate bytes that decodeUtf8 drops, so there is no character to lay out,
    // though the style still has its font.
    TextLayout none = layoutText("\xED\xA0\x80", st, {0, 0, 100, 100});
    EXPECT_TRUE(none.glyphs.empty());
}
