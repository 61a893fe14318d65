// Bodies: their settings, forces, moves, constraints and how they meet transforms.
#include "physics_world.h"

#include <cmath>

#include "engine/core/log.h"

using namespace vx;
using namespace vx::test;

TEST_F(PhysicsWorld, SettingTheTransformTeleportsTheBodyKeepingItsVelocity) {
    // Without a body type the box gets a collider and no body of its own, so it acts as fixed
    // ground.
    box("Floor", {0, 0}, {10, 1}, std::nullopt);
    auto* crate = box("Crate", {0, 1.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    steps(20);
    body(crate).setVelocity({1, 0});
    crate->transform.setPosition({30, 20, 4});
    steps(1);
    // One step lasts 0.02 s, so a speed of 1 adds 0.02 to the 30 just set. The fall within that
    // single step stays below the 0.01 allowed for y.
    EXPECT_NEAR(pos(crate).x, 30.02f, 1e-3);
    EXPECT_NEAR(pos(crate).y, 20, 0.01f);
    EXPECT_NEAR(body(crate).velocity().x, 1, 1e-4);
    EXPECT_EQ(crate->transform.position().z, 4);  // physics leaves depth alone
    crate->transform.setEulerAngles({0, 0, 90});
    steps(1);
    EXPECT_NEAR(body(crate).rotation(), 90, 0.01f);
}

TEST_F(PhysicsWorld, ABodyTeleportedIntoATriggerWhileAsleepIsSeenThere) {
    box("Floor", {0, 0}, {10, 1}, std::nullopt);
    box("Zone", {20, 0}, {2, 2}, std::nullopt, true);
    auto* crate = box("Crate", {0, 1.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    steps(150);
    // The test means nothing if the crate is still awake, so it stops here unless the 150 steps, 3
    // seconds, have put it to sleep.
    ASSERT_FALSE(body(crate).IsAwake());
    // Without gravity the crate stays in the zone, so the enter event depends only on the teleport
    // being noticed.
    body(crate).setGravityScale(0);
    crate->transform.setPosition({20, 0, 0});
    steps(1);
    EXPECT_EQ(count("Zone TriggerEnter Crate"), 1);
}

TEST_F(PhysicsWorld, ABodyUnderAMovingObjectIsCarriedWithIt) {
    auto* carrier = object("Carrier", {0, 0});
    auto* rider = box("Rider", {0, 1}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    rider->transform.SetParent(carrier);
    // With every axis frozen, gravity cannot move the rider, so whatever motion it shows comes
    // from its parent.
    body(rider).setConstraints(RigidbodyConstraints2D::FreezeAll);
    for (int i = 1; i <= 20; ++i) {
        carrier->transform.setPosition({0.1f * i, 0.05f * i, 0});
        steps(1);
    }
    // The carrier ends at (2, 1) after 20 steps, and the rider keeps its offset of (0, 1), which
    // gives (2, 2).
    EXPECT_NEAR(pos(rider).x, 2.0f, 1e-4);
    EXPECT_NEAR(pos(rider).y, 2.0f, 1e-4);
}

TEST_F(PhysicsWorld, FrozenAxesStayPutWhateverPushes) {
    auto* a = box("A", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    body(a).setVelocity({3, 0});
    // Frozen after the speed is set, so the freeze also has to stop motion that is already under
    // way.
    body(a).setConstraints(RigidbodyConstraints2D::FreezePositionX);
    auto* b = box("B", {10, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    body(b).setVelocity({3, 0});
    body(b).setConstraints(RigidbodyConstraints2D::FreezePositionY);
    auto* c = box("C", {20, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    body(c).setAngularVelocity(90);
    body(c).setConstraints(RigidbodyConstraints2D::FreezeRotation | RigidbodyConstraints2D::FreezePosition);
    steps(25);
    EXPECT_FLOAT_EQ(pos(a).x, 0);
    EXPECT_LT(pos(a).y, 9);  // still falls
    EXPECT_FLOAT_EQ(pos(b).y, 10);
    // 25 steps are 0.5 s, and 3 units per second over that time carry it from 10 to 11.5.
    EXPECT_NEAR(pos(b).x, 11.5f, 0.01f);
    EXPECT_EQ(pos(c), Vec2(20, 10));
    EXPECT_EQ(body(c).rotation(), 0);

    // A hit from the side does not move a body frozen along x.
    auto* wall = box("Wall", {40, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    body(wall).setGravityScale(0);
    body(wall).setConstraints(RigidbodyConstraints2D::FreezePositionX);
    auto* ram = box("Ram", {37, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    body(ram).setGravityScale(0);
    body(ram).setVelocity({10, 0});
    steps(30);
    EXPECT_FLOAT_EQ(pos(wall).x, 40);
    // Left alone, the ram would cover 10 * 0.6 = 6 units and reach 43. The wall's near face is at
    // 39.5 and the ram is half a unit deep, so it has to stop at about 39.
    EXPECT_LT(pos(ram).x, 39.1f);

    // The set is a value: saved, cleared, restored.
    auto saved = body(c).constraints();
    body(c).setConstraints(RigidbodyConstraints2D::None);
    steps(5);
    EXPECT_LT(pos(c).y, 10);
    body(c).setConstraints(saved);
    // The two flags combined above equal FreezeAll, so the set read back compares equal to the
    // single name.
    EXPECT_EQ(body(c).constraints(), RigidbodyConstraints2D::FreezeAll);
    Vec2 held = pos(c);
    steps(5);
    EXPECT_EQ(pos(c), held);
}

TEST_F(PhysicsWorld, AForceActsForOneStepAndAnImpulseAtOnce) {
    Physics2D::setGravity({0, 0});
    auto* f = box("F", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* i = box("I", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    body(f).setMass(2);
    body(i).setMass(2);
    body(f).AddForce({10, 0});
    body(i).AddForce({10, 0}, ForceMode2D::Impulse);
    // A force only waits for the next step, so the speed is still 0 here. The impulse has already
    // changed it by 10 / 2 = 5.
    EXPECT_NEAR(body(f).velocity().x, 0, 1e-6);
    EXPECT_NEAR(body(i).velocity().x, 5, 1e-5);
    steps(1);
    // 10 / 2 is an acceleration of 5, and over one step of 0.02 s that adds 0.1.
    EXPECT_NEAR(body(f).velocity().x, 10 / 2.f * 0.02f, 1e-5);
    steps(3);
    EXPECT_NEAR(body(f).velocity().x, 0.1f, 1e-5);  // the force is spent
    EXPECT_NEAR(body(i).velocity().x, 5, 1e-5);
}

TEST_F(PhysicsWorld, MovePositionGetsThereInOneStepThenKeepsTheOldVelocity) {
    for (auto type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        SCOPED_TRACE((int)type);
        // The movers stay in the world for both rounds, so the dynamic one starts 20 higher to
        // keep clear of the first.
        float y = type == RigidbodyType2D::Dynamic ? 20 : 0;
        auto* g = box("Mover", {0, y}, {1, 1}, type);
        steps(1);
        Vec2 before = body(g).velocity();
        // Covering 1.5 units in one step takes 75 units per second along x. That speed must not
        // remain on the body afterwards.
        body(g).MovePosition({1.5f, y + 1});
        steps(1);
        EXPECT_NEAR(pos(g).x, 1.5f, 1e-3);
        EXPECT_NEAR(pos(g).y, y + 1, 1e-3);
        EXPECT_NEAR(body(g).velocity().x, before.x, 1e-4);
        // The tolerance is far smaller than what one step of gravity adds, so the step that
        // carries out the move must not add gravity to the dynamic body's speed.
        EXPECT_NEAR(body(g).velocity().y, before.y, 1e-4);
    }
}

TEST_F(PhysicsWorld, AKinematicPlatformCarriesWhatStandsOnIt) {
    auto* platform = box("Platform", {0, 0}, {6, 0.5f}, RigidbodyType2D::Kinematic);
    auto* crate = box("Crate", {0, 0.8f}, {1, 1}, RigidbodyType2D::Dynamic);
    // Lets the crate settle first, so that the platform starts moving with the crate already in
    // contact.
    steps(20);
    body(platform).setVelocity({2, 0});
    steps(50);  // friction brings it up to speed within the second
    EXPECT_NEAR(pos(platform).x, 2, 1e-3);
    EXPECT_NEAR(body(crate).velocity().x, 2, 0.01f);
    // Taken after the crate has caught up. It may slip at the start, but from here on the distance
    // between the two must stay the same.
    float offset = pos(crate).x - pos(platform).x;
    steps(50);
    EXPECT_NEAR(pos(crate).x - pos(platform).x, offset, 0.01f);
    // Half the platform plus half the crate is 0.25 + 0.5 = 0.75; the rest allows for a small gap
    // between resting shapes.
    EXPECT_NEAR(pos(crate).y, 0.77f, 0.05f);

    // And one that moves up pushes.
    body(platform).setVelocity({0, 3});
    steps(25);
    EXPECT_NEAR(pos(crate).y - pos(platform).y, 0.77f, 0.05f);
}

TEST_F(PhysicsWorld, AnInterpolatedPlatformIsDrawnBetweenItsStepsAndPhysicsNeverSeesIt) {
    auto* drawn = box("Drawn", {0, 0}, {2, 0.5f}, RigidbodyType2D::Kinematic);
    auto* plain = box("Plain", {0, 5}, {2, 0.5f}, RigidbodyType2D::Kinematic);
    body(drawn).setInterpolation(RigidbodyInterpolation2D::Interpolate);
    for (auto* g : {drawn, plain}) body(g).setVelocity({5, 0});
    // Frames of 1/144 s: between steps the interpolated one moves on, the other holds still.
    std::vector<float> drawnSteps;
    float last = pos(drawn).x;
    for (int i = 0; i < 144; ++i) {
        // A step of 0.02 s spans nearly three of these frames, so most frames run no step and only
        // interpolation can move the drawn box.
        engine.frame(1.0 / 144);
        drawnSteps.push_back(pos(drawn).x - last);
        last = pos(drawn).x;
    }
    // The first three frames are skipped: the first step is due only after 0.02 s, and there is
    // nothing to blend before it. From then on each frame must move the box by 5 / 144, about
    // 0.035.
    for (size_t i = 3; i < drawnSteps.size(); ++i) EXPECT_NEAR(drawnSteps[i], 5.f / 144, 1e-4) << i;
    // position() on the body gives the simulated place, while pos() reads the drawn transform.
    // Interpolation may change only the latter.
    EXPECT_EQ(body(drawn).position(), Vec2(body(plain).position().x, 0));  // same physics
    EXPECT_LT(pos(drawn).x, body(drawn).position().x);  // drawn up to one step behind
    EXPECT_GT(pos(drawn).x, body(drawn).position().x - 5 * 0.02f - 1e-4f);

    // A teleport is drawn where it went, and physics takes it from there.
    drawn->transform.setPosition({-30, 2, 0});
    engine.frame(1.0 / 144);
    // The old place is 30 units away, so any blending between the two would miss -30 by far more
    // than the tolerance.
    EXPECT_NEAR(pos(drawn).x, -30, 1e-4);
    body(drawn).setPosition({40, 2});
    engine.frame(1.0 / 144);
    EXPECT_NEAR(pos(drawn).x, 40, 0.05f);
    steps(2);
    // Two steps at 5 units per second add 2 * 0.1 = 0.2 to the 40 that was set, so the teleport
    // kept the speed.
    EXPECT_NEAR(body(drawn).position().x, 40.2f, 0.05f);
}

TEST_F(PhysicsWorld, BodyTypeGravityScaleAndMassChangeAtRunTime) {
    auto* g = box("Crate", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    steps(10);
    float vy = body(g).velocity().y;
    EXPECT_LT(vy, -1);
    body(g).setIsKinematic(true);
    EXPECT_TRUE(body(g).isKinematic());
    steps(10);
    // A kinematic body keeps the speed it had when it was switched over, but gravity no longer
    // adds to it.
    EXPECT_NEAR(body(g).velocity().y, vy, 1e-5);  // no more gravity
    body(g).setBodyType(RigidbodyType2D::Static);
    Vec2 still = pos(g);
    steps(5);
    EXPECT_EQ(pos(g), still);
    body(g).setBodyType(RigidbodyType2D::Dynamic);
    body(g).setVelocity({0, 0});
    body(g).setGravityScale(-1);
    steps(10);
    EXPECT_GT(body(g).velocity().y, 1.5f);

    body(g).setGravityScale(0);
    body(g).setVelocity({0, 0});
    body(g).setMass(4);
    EXPECT_EQ(body(g).mass(), 4);
    body(g).AddForce({8, 0}, ForceMode2D::Impulse);
    // An impulse of 8 on a mass of 4 gives a speed of 2, so the new mass is already in use without
    // a step in between.
    EXPECT_NEAR(body(g).velocity().x, 2, 1e-5);

    // Not simulated: it stays where it is and queries do not find it.
    body(g).setSimulated(false);
    Vec2 at = pos(g);
    steps(5);
    EXPECT_EQ(pos(g), at);
    EXPECT_EQ(Physics2D::OverlapPoint(at), nullptr);
    body(g).setSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPoint(at), g->GetComponent<Collider2D>());
}

TEST_F(PhysicsWorld, RemovingTheBodyLeavesItsCollidersStaticInPlace) {
    auto* crate = box("Crate", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    steps(10);
    Object::Destroy(crate->GetComponent<Rigidbody2D>());
    steps(1);
    // Read one step after the body was destroyed, so that the fall up to then is not taken for
    // later movement.
    Vec2 held = pos(crate);
    steps(20);
    EXPECT_EQ(pos(crate), held);
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(held), crate->GetComponent<Collider2D>());
    // It still stops what falls on it.
    auto* ball = box("Ball", {held.x, held.y + 2}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    steps(60);
    // Half the crate plus half the ball is 0.5 + 0.25 = 0.75, so the ball rests on top of the
    // collider that was left behind.
    EXPECT_NEAR(pos(ball).y, held.y + 0.77f, 0.05f);
    EXPECT_EQ(count("Ball CollisionEnter Crate"), 1);
}

TEST_F(PhysicsWorld, ShapesTakeTheLossyScale) {
    auto* parent = object("Parent", {0, 0});
    parent->transform.localScale = {2, 1, 1};
    auto* child = object("Child", {4, 0}, parent);
    child->transform.localScale = {1, 3, 1};
    auto* shape = child->AddComponent<BoxCollider2D>();
    shape->setOffset({0.5f, 0});
    Bounds2D b = shape->bounds();
    // The scales of parent and child multiply to (2, 3) on a box of 1 by 1.
    EXPECT_NEAR(b.size().x, 2, 1e-4);
    EXPECT_NEAR(b.size().y, 3, 1e-4);
    // The child stands at x = 4 in the world, and its offset of 0.5 is doubled by the parent: 4 +
    // 0.5 * 2 = 5.
    EXPECT_NEAR(b.center().x, 5, 1e-4);  // the offset scales too
    parent->transform.localScale = {1, 1, 1};
    // Read without a step in between, so a change of scale has to show in the bounds at once.
    EXPECT_NEAR(shape->bounds().size().x, 1, 1e-4);
}

TEST_F(PhysicsWorld, MaterialsSetBounceAndFrictionAndSwapAtRunTime) {
    auto bouncy = std::make_shared<PhysicsMaterial2D>();
    bouncy->bounciness = 1;
    bouncy->friction = 0;
    box("Floor", {0, 0}, {10, 1}, std::nullopt);
    auto* ball = box("Ball", {0, 3}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    body(ball).setSharedMaterial(bouncy);
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        landed = landed || count("Ball CollisionEnter Floor") > 0;
        // Heights count only after the first landing; otherwise the starting height of 3 would
        // pass the test without any bounce.
        if (landed) highest = std::max(highest, pos(ball).y);
    }
    EXPECT_GT(highest, 2.5f);  // back up near where it fell from
    // The collider's own material has to win over the bouncy one still set on the body, or the
    // ball would not come to rest.
    ball->GetComponent<Collider2D>()->setSharedMaterial(std::make_shared<PhysicsMaterial2D>());
    steps(150);
    EXPECT_NEAR(pos(ball).y, 0.77f, 0.05f);
    EXPECT_NEAR(body(ball).velocity().y, 0, 0.05f);

    // On a slope friction 0 slides and friction 1 holds.
    auto slippery = std::make_shared<PhysicsMaterial2D>();
    slippery->friction = 0;
    auto grippy = std::make_shared<PhysicsMaterial2D>();
    grippy->friction = 1;
    for (auto& [m, slides] : {std::pair{slippery, true}, std::pair{grippy, false}}) {
        float x = slides ? 40 : 80;
        auto* slope = box("Slope", {x, 0}, {20, 1}, std::nullopt);
        slope->transform.setEulerAngles({0, 0, 20});
        slope->GetComponent<Collider2D>()->setSharedMaterial(m);
        float a = glm::radians(20.f);
        // Placed along the slope's normal, 1.05 from its centre: half of each box, 0.5 + 0.5, and
        // a gap of 0.05. Both have the same tilt, so the crate lands flat.
        auto* crate = box("Crate", {x - 1.05f * std::sin(a), 1.05f * std::cos(a)}, {1, 1}, RigidbodyType2D::Dynamic);
        crate->transform.setEulerAngles({0, 0, 20});
        crate->GetComponent<Collider2D>()->setSharedMaterial(m);
        steps(50);
        // Downhill is toward smaller x. Friction 1 exceeds tan(20°), about 0.36, so the gripping
        // crate stays near its start at x - 0.36, while the slippery one passes x - 1.
        EXPECT_EQ(pos(crate).x < x - 1, slides);
    }
}

TEST_F(PhysicsWorld, ABodyTakesTheCollidersBelowItWhenItComesAndLeavesThemWhenItGoes) {
    // Colliders first, as a scene file may list them: static until a body arrives.
    ASSERT_TRUE(engine.loadSceneFromText(R"({"objects": [
      {"name": "Crate", "position": [0, 5], "components": [
        {"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}
      ], "children": [{"name": "Lid", "position": [0, 0.75], "components": [
        {"type": "BoxCollider2D", "size": [1, 0.5]}
      ]}]}
    ]})"));
    auto* crate = GameObject::Find("Crate");
    auto* rb = crate->GetComponent<Rigidbody2D>();
    auto* lid = crate->transform.Find("Lid")->gameObject->GetComponent<Collider2D>();
    steps(10);
    EXPECT_LT(pos(crate).y, 4.9f);
    // The lid has no body of its own, so its collider belongs to the one on its parent, even
    // though both colliders came first in the scene text.
    EXPECT_EQ(lid->attachedRigidbody(), rb);
    rb->setEnabled(false);
    EXPECT_EQ(lid->attachedRigidbody(), nullptr);
    Vec2 held = pos(crate);
    steps(10);
    EXPECT_EQ(pos(crate), held);
    // The lid's centre is 0.75 above the crate's, and a detached collider must stay at that place.
    EXPECT_NEAR(lid->bounds().center().y, held.y + 0.75f, 1e-4);
    rb->setEnabled(true);
    steps(10);
    EXPECT_LT(pos(crate).y, held.y - 0.1f);
    EXPECT_NEAR(lid->bounds().center().y, pos(crate).y + 0.75f, 1e-3);
}

TEST_F(PhysicsWorld, ValuesThatAreNotNumbersAreRefusedWithALine) {
    const float nan = std::nanf("");
    box("Floor", {0, 0}, {10, 1}, std::nullopt);
    auto* crate = box("Crate", {0, 1.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    // The crate has to be at rest before its position is noted, since the bad values below are
    // judged by whether it stays there.
    steps(30);
    Vec2 rest = pos(crate);
    LogCapture log;
    crate->transform.setPosition({nan, 1, 0});
    body(crate).setVelocity({nan, 0});
    body(crate).AddForce({0, INFINITY});
    body(crate).MovePosition({nan, nan});
    body(crate).setMass(nan);
    auto* ball = object("Ball", {2, 3});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->setRadius(nan);
    // Runs with all the bad values already given, so one that slipped through would show up in the
    // crate's position.
    steps(30);
    EXPECT_NEAR(pos(crate).x, rest.x, 1e-3);
    EXPECT_NEAR(pos(crate).y, rest.y, 1e-3);
    EXPECT_TRUE(log.contains("Crate: its position or rotation is not a number"));
    EXPECT_TRUE(log.contains("Crate: a velocity that is not a number is ignored"));
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    // The floor covers the origin, so a valid box or circle there would find something. The null
    // comes from the bad size alone.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {nan, 1}, 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, nan), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, nan}), nullptr);
}
