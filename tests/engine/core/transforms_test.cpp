// Transforms, copies made at run time, and the pool of warm copies.
#include <gtest/gtest.h>

#include "engine/core/object_pool.h"
#include "tests/engine/core/rules_world.h"

using namespace vx;
using namespace vx::test;

// The copied Linker has one link inside the copied tree and one outside it. The first must move to
// the copy's own child, the second must still name the original object.
TEST_F(EngineTest, CopiesPointAtTheirOwnPartsAndKeepOutsideReferences) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Outside", "components": [{"type": "Recorder"}]},
      {"name": "T", "components": [{"type": "Linker", "target": "T/Inner", "recorder": "Outside"}],
       "children": [{"name": "Inner"}]}
    ]})"));
    auto* copy = Instantiate(*GameObject::Find("T"));
    auto* l = copy->GetComponent<Linker>();
    EXPECT_EQ(l->target.get(), copy->transform.GetChild(0)->gameObject);
    EXPECT_EQ(l->recorder.get(), GameObject::Find("Outside")->GetComponent<Recorder>());
}

TEST_F(EngineTest, TransformsKeepWorldPositionWhenReparented) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "P", "position": [10, 0], "scale": 2}, {"name": "C", "position": [12, 4]}]})"));
    auto* p = GameObject::Find("P");
    auto* c = GameObject::Find("C");
    c->transform.SetParent(p);
    EXPECT_NEAR(c->transform.position().x, 12, 1e-5);
    // Local position is the offset divided by the parent's scale: (12 - 10) / 2 = 1. With the
    // parent moved to 20, the child stands at 20 + 1 * 2 = 22.
    EXPECT_NEAR(c->transform.localPosition.x, 1, 1e-5);
    p->transform.localPosition.x = 20;
    EXPECT_NEAR(c->transform.position().x, 22, 1e-5);
    // SetParent also takes an object, so the cast says which overload the null is for.
    c->transform.SetParent((Transform*)nullptr);
    EXPECT_NEAR(c->transform.position().x, 22, 1e-5);
    p->transform.SetParent(c);  // no loops
    // P already hangs under C here, so this call would close a loop; it is refused and C stays a
    // root.
    c->transform.SetParent(p);
    EXPECT_EQ(c->transform.parent(), nullptr);
}

TEST_F(EngineTest, PoolHandsOutWarmCopiesAndTakesThemBack) {
    ASSERT_TRUE(load(R"({"objects": []})"));
    std::string error;
    auto p = Prefab::Parse("inline", R"({"name": "Bullet", "components": [{"type": "Recorder"}]})", error);
    ASSERT_TRUE(p) << error;
    ObjectPool pool(*p);
    pool.WarmUp(2);
    EXPECT_EQ(pool.idleCount(), 2u);
    // Cleared after warming up, so the last event below can only come from Get.
    g_events.clear();
    auto* a = pool.Get({1, 2, 0});
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->name, "Bullet(Clone)");
    EXPECT_EQ(a->transform.position(), Vec3(1, 2, 0));
    EXPECT_EQ(g_events.back(), "Bullet(Clone).OnEnable");
    pool.Return(a);
    EXPECT_FALSE(a->activeInHierarchy());
    // The returned copy makes two idle again: two of these calls empty the pool and the third has
    // to make a new copy.
    pool.Get({0, 0, 0});
    pool.Get({0, 0, 0});
    pool.Get({0, 0, 0});  // grows when empty
    EXPECT_EQ(pool.idleCount(), 0u);
}
