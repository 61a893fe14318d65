// Queries and the shapes they find.
#include "physics_world.h"

using namespace vx;
using namespace vx::test;

namespace {
// A query mask holds one bit per layer, so masks are joined with |: layerBit(8) | layerBit(9) is
// 256 + 512 = 768. layerBit(0) is 1 and stands for the layer of an object whose layer is not set.
int layerBit(int layer) { return 1 << layer; }
}  // namespace

TEST_F(PhysicsWorld, RaycastFindsTheNearestColliderOfTheMask) {
    // With std::nullopt the box gets a collider but no rigidbody. It is 1 wide around x = 3, so a
    // ray from the origin meets its face at 2.5.
    auto* near = box("Near", {3, 0}, {1, 1}, std::nullopt);
    near->layer = 8;
    auto* far = box("Far", {6, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    far->layer = 9;
    body(far).setGravityScale(0);
    auto* veil = box("Veil", {1.5f, 0}, {0.2f, 4}, std::nullopt, true);
    veil->layer = 8;

    // The direction is not of unit length on purpose: the distances below are still in world
    // units, so the length of the vector must not scale them.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10, layerBit(8) | layerBit(9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, veil->GetComponent<Collider2D>());  // triggers count by default
    // The setting is global, not an argument of one query, so it stays off for the rest of this
    // test. Veil's face at 1.4 no longer stops the ray.
    Physics2D::setQueriesHitTriggers(false);
    hit = Physics2D::Raycast({0, 0}, {2, 0}, 10, layerBit(8) | layerBit(9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    // The fraction is the hit distance over the length asked for: 2.5 / 10.
    EXPECT_NEAR(hit.fraction, 0.25f, 1e-4);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // A collider outside the mask does not block the ray: it passes through Near on layer 8 and
    // reaches Far.
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, layerBit(9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, far->GetComponent<Collider2D>());
    EXPECT_EQ(hit.rigidbody, &body(far));
    EXPECT_EQ(hit.transform, &far->transform);
    // Two units end before Near's face at 2.5, and Veil is still left out as a trigger.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2, layerBit(8) | layerBit(9)));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, layerBit(10)));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));  // no direction, no hit
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, {0, 1}, 10, layerBit(8)));  // starting inside does not count

    // Without a length or a mask the ray reaches both boxes, and the hits come sorted from near to
    // far.
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, near->GetComponent<Collider2D>());
    EXPECT_EQ(all[1].collider, far->GetComponent<Collider2D>());
    // The default mask leaves out "Ignore Raycast".
    near->layer = 2;
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, far->GetComponent<Collider2D>());
}

TEST_F(PhysicsWorld, OverlapQueriesFilterByLayerAndTriggers) {
    // A covers x from -0.5 to 0.5 and B from 2.5 to 3.5. The capsule C reaches from y = 2.5 to
    // 5.5, out of the way of the queries around y = 0.
    auto* a = box("A", {0, 0}, {1, 1}, std::nullopt);
    auto* b = box("B", {3, 0}, {1, 1}, RigidbodyType2D::Kinematic, true);
    b->layer = 8;
    auto* c = object("C", {0, 4});
    c->AddComponent<CapsuleCollider2D>()->setSize({1, 3});

    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}), a->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), nullptr);
    // The circle covers x from 0.4 to 2.6, so it touches both A and B; the mask alone picks B.
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 1.1f, layerBit(8)), b->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.1f).size(), 2u);
    // A 45° box reaches corners an upright one of the same size misses.
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1.45f, 1.45f}, 0), nullptr);
    // Half a side is 0.725, so the upright box stops at 0.775 and 2.225. Turned, its half diagonal
    // is about 1.025, which reaches 0.475 in A and 2.525 in B.
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 0}, {1.45f, 1.45f}, 45).size(), 2u);
    // Two opposite corners will do in whatever order: here the first has the larger x and the
    // smaller y.
    EXPECT_EQ(Physics2D::OverlapAreaAll({4, -1}, {-1, 1}).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapArea({-1, -1}, {4, 1}, layerBit(0)), a->GetComponent<Collider2D>());
    // Three shapes, one collider.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 4}, 2).size(), 1u);
    // The round end has radius 0.5 around (0, 5). This point is 0.4 from that centre; the next, at
    // (0.45, 5.4), is about 0.6 from it, though still within the 1 × 3 size.
    EXPECT_NE(Physics2D::OverlapPoint({0, 5.4f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 5.4f}), nullptr);  // outside the round end

    Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.1f).size(), 1u);

    // Queries see a transform moved this frame.
    a->transform.setPosition({10, 10, 0});
    // No step runs between the move and this query, so the query itself has to bring the collider
    // up to date.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 10}), a->GetComponent<Collider2D>());
    EXPECT_TRUE(a->GetComponent<Collider2D>()->OverlapPoint({10.2f, 9.8f}));
}

TEST_F(PhysicsWorld, PointQueryIntoAKeptListMatchesTheReturnedList) {
    // A covers x from -1 to 1 and B from 0 to 2, so 0.5 lies in both, -0.5 in A alone and 1.5 in B
    // alone.
    auto* a = box("A", {0, 0}, {2, 2}, std::nullopt)->GetComponent<Collider2D>();
    auto* b = box("B", {1, 0}, {2, 2}, std::nullopt)->GetComponent<Collider2D>();
    // One list through every query, as the pointer keeps it: nothing of the last query stays behind.
    std::vector<Collider2D*> kept;
    // The row with two hits comes first, so a list that is not emptied shows up in the rows after
    // it. A NAN point must give an empty list too.
    const struct {
        Vec2 point;
        int mask;
        std::vector<Collider2D*> expected;
    } cases[] = {
        {{0.5f, 0}, Physics2D::DefaultRaycastLayers, {a, b}},
        {{-0.5f, 0}, Physics2D::DefaultRaycastLayers, {a}},
        {{1.5f, 0}, Physics2D::DefaultRaycastLayers, {b}},
        {{0.5f, 0}, layerBit(8), {}},
        {{9, 9}, Physics2D::DefaultRaycastLayers, {}},
        {{NAN, 0}, Physics2D::DefaultRaycastLayers, {}},
    };
    for (const auto& c : cases) {
        Physics2D::OverlapPointAll(c.point, kept, c.mask);
        auto returned = Physics2D::OverlapPointAll(c.point, c.mask);
        // Compared before sorting: both forms must agree on the order as well. The sorting below
        // is for the expected list, whose order is not part of the rule.
        EXPECT_EQ(kept, returned);
        std::sort(kept.begin(), kept.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(kept, expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(PhysicsWorld, OddShapesBuildWithoutCrashingAndCollide) {
    // A ledge with repeated points, and a line with no length at all.
    auto* ledge = object("Ledge", {0, 0});
    ledge->AddComponent<EdgeCollider2D>()->setPoints({{-3, 0}, {-3, 0}, {0, 0}, {0, 0.0001f}, {3, 0}});
    auto* dot = object("Dot", {10, 0});
    dot->AddComponent<EdgeCollider2D>()->setPoints({{1, 1}, {1, 1}});
    auto* nothing = object("Nothing", {20, 0});
    // Three points on one line enclose no area, and the box below has no size, so neither gives a
    // shape to build.
    nothing->AddComponent<PolygonCollider2D>()->setPoints({{0, 0}, {1, 1}, {2, 2}});
    nothing->AddComponent<BoxCollider2D>()->setSize({0, 0});
    auto* ball = box("Ball", {1, 2}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    steps(60);
    // The ball is 0.5 high, so at rest its centre is about 0.25 above the ledge at y = 0; the
    // tolerance leaves room for a small gap.
    EXPECT_NEAR(pos(ball).y, 0.26f, 0.03f);
    // The ray runs from y = 1 to y = -1 at x = 2, beside the ball, so it can hit nothing but the
    // ledge's last segment.
    EXPECT_TRUE(Physics2D::Raycast({2, 1}, {0, -1}, 2));

    // An L: the notch is outside.
    auto* ell = object("Ell", {30, 0});
    ell->AddComponent<PolygonCollider2D>()->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(ell->GetComponent<Collider2D>()->OverlapPoint({30.5f, 1.5f}));
    EXPECT_TRUE(ell->GetComponent<Collider2D>()->OverlapPoint({31.5f, 0.5f}));
    // Points are set relative to the object but tested in world space: this is (1.5, 1.5) in the
    // L, inside its 2 × 2 bounds and yet in the notch.
    EXPECT_FALSE(ell->GetComponent<Collider2D>()->OverlapPoint({31.5f, 1.5f}));
    Bounds2D b = ell->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.min.x, 30, 1e-4);
    EXPECT_NEAR(b.max.y, 2, 1e-4);
}
