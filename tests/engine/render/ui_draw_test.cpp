// The interface's drawing list: canvas order, clipping, slicing and text.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/ui_draw.h"
#include "render_world.h"

using namespace vx;
using vx::test::RenderWorld;

// Canvases are kept by sort order and walked from lowest to highest, so the calls made for 1000,
// -5 and 0 come back as -5, 0, 1000.
TEST(UiDrawList, CanvasesDrawBySortOrderWhateverTheCallOrder) {
    UiDrawList ui;
    auto white = std::make_shared<Texture2D>(1, 1);
    ui.setSortOrder(1000);
    ui.rect({0, 0, 10, 10}, Color::white());
    ui.setSortOrder(-5);
    ui.texture({0, 0, 10, 10}, *white, {0, 0, 1, 1}, Color::white());
    ui.setSortOrder(0);
    ui.rect({0, 0, 10, 10}, Color::black());
    std::vector<int> orders;
    for (auto& [order, list] : ui.canvases()) orders.push_back(order);
    EXPECT_EQ(orders, (std::vector<int>{-5, 0, 1000}));
    EXPECT_EQ(ui.canvases().at(-5).batches[0].texture, white.get());
    ui.clear();
    EXPECT_TRUE(ui.empty());
}

// The four rectangles have the same colour and no texture of their own, so only the change of clip
// can part them: none, inner, outer, none.
TEST(UiDrawList, ClipsNestAsIntersectionsAndSplitBatches) {
    UiDrawList ui;
    ui.rect({0, 0, 10, 10}, Color::white());
    ui.pushClip({0, 0, 100, 100});
    ui.pushClip({50, 50, 100, 100});
    ui.rect({0, 0, 10, 10}, Color::white());
    ui.popClip();
    ui.rect({0, 0, 10, 10}, Color::white());
    ui.popClip();
    ui.rect({0, 0, 10, 10}, Color::white());
    const auto& b = ui.canvases().at(0).batches;
    ASSERT_EQ(b.size(), 4u);
    EXPECT_FALSE(b[0].clipped);
    EXPECT_TRUE(b[1].clipped);
    // A clip is x, y, width, height. The outer one spans 0 to 100 and the inner 50 to 150, so they
    // share 50 to 100, which is 50 wide and high.
    EXPECT_EQ(b[1].clip, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(b[2].clip, (Rect{0, 0, 100, 100}));
    EXPECT_FALSE(b[3].clipped);
}

TEST(UiDrawList, SlicedImagesKeepTheirBordersAndAspectFits) {
    Log::setQuiet(true);
    auto panel = Sprite::Load("tests/render/panel");  // 12 x 12 px, borders of 4
    ASSERT_TRUE(panel);
    UiDrawList ui;
    ui.image({10, 20, 100, 40}, *panel, Color::white(), nullptr, SpriteDrawMode::Sliced);
    const QuadList& q = ui.canvases().at(0);
    ASSERT_EQ(q.quadCount(), 9u);
    // The bottom-left corner piece stays 4 x 4 pixels however big the image.
    EXPECT_EQ(q.vertices[0].pos, Vec3(10, 20, 0));
    // Each quad's corners run counter-clockwise from the bottom left, so vertex 2 is the top
    // right: 10 + 4 and 20 + 4. Its u is the 4 px border over the 12 px texture.
    EXPECT_EQ(q.vertices[2].pos, Vec3(14, 24, 0));
    EXPECT_FLOAT_EQ(q.vertices[2].uv.x, 4.f / 12);

    UiDrawList fit;
    fit.image({0, 0, 200, 100}, *panel, Color::white(), nullptr, SpriteDrawMode::Simple, true);
    const auto& v = fit.canvases().at(0).vertices;
    // The last argument keeps the aspect. A square sprite in 200 x 100 becomes 100 x 100 and is
    // centred, leaving 50 free on each side.
    EXPECT_EQ(v[0].pos, Vec3(50, 0, 0));
    EXPECT_EQ(v[2].pos, Vec3(150, 100, 0));
}

TEST(UiDrawList, TransformsMoveQuadsAboutTheScreen) {
    UiDrawList ui;
    ui.setTransform(glm::translate(Mat4(1), Vec3(100, 50, 0)));
    ui.rect({0, 0, 10, 10}, Color::white());
    ui.resetTransform();
    ui.rect({0, 0, 10, 10}, Color::white());
    const auto& v = ui.canvases().at(0).vertices;
    // The transform is applied as a quad is added, so resetting it later leaves the first quad
    // moved. Vertex 4 begins the second quad.
    EXPECT_EQ(v[0].pos, Vec3(100, 50, 0));
    EXPECT_EQ(v[4].pos, Vec3(0, 0, 0));
}

TEST(UiDrawList, TextUsesTheFontPagesAndItsOutline) {
    Log::setQuiet(true);
    TextStyle st;
    st.font = Font::Load("Fonts/Russian");
    st.size = 24;
    auto theme = std::make_shared<Material>("Custom/Theme");
    UiDrawList ui;
    ui.text({0, 0, 300, 40}, "Привет", st, Color::white(), theme.get(), Color::black(), 2);
    const QuadList& q = ui.canvases().at(0);
    EXPECT_EQ(q.quadCount(), 6u * 5);  // four outline copies and the text
    EXPECT_EQ(q.batches[0].material, theme.get());
    EXPECT_EQ(q.batches[0].texture, st.font->page(0).get());
    // The outline copies go in before the text, so the letters lie over them: the first vertex is
    // black, the last white.
    EXPECT_EQ(q.vertices.back().color, packColor(Color::white()));
    EXPECT_EQ(q.vertices.front().color, packColor(Color::black()));
    const Vec2 size = UiDrawList::measureText("Привет", st);
    EXPECT_GT(size.x, 60);
    EXPECT_NEAR(size.y, st.font->metrics(24).lineHeight, 0.01f);
}

TEST_F(RenderWorld, TheInterfaceListIsDrawnAndEmptiedEachFrame) {
    rs->ui().rect({0, 0, 10, 10}, Color::white());
    rs->ui().setSortOrder(3);
    rs->ui().rect({0, 0, 10, 10}, Color::white());
    engine.runFrames(1);
    // Equal rectangles on different canvases are not joined, so orders 0 and 3 make two batches.
    // The frame then empties the list, and the next one has nothing to draw.
    EXPECT_EQ(rs->stats().batches, 2);
    EXPECT_TRUE(rs->ui().empty());
    engine.runFrames(1);
    EXPECT_EQ(rs->stats().batches, 0);
}
