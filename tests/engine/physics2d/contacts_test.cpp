// Contact callbacks: who hears them, in which order, and when exits go out.
#include "physics_world.h"

#include <sstream>

using namespace vx;
using namespace vx::test;

namespace {

// One log line split into its fields. A pointer event's line has no fourth word, so `other` stays
// empty for it.
struct Event {
    long frame;
    std::string self, what, other;
};

// Splits each line on whitespace, so the frame arithmetic below relies on object names being
// single words. The result keeps log order, oldest first.
std::vector<Event> parsed() {
    std::vector<Event> out;
    for (auto& l : callbackLog()) {
        std::istringstream in(l);
        Event e;
        in >> e.frame >> e.self >> e.what >> e.other;
        out.push_back(e);
    }
    return out;
}

// Frames in which `self` heard `what`, in the order they were logged, so front() is the first
// occurrence and back() the last. Empty if it never happened.
std::vector<long> framesOf(const std::string& self, const std::string& what) {
    std::vector<long> out;
    for (auto& e : parsed())
        if (e.self == self && e.what == what) out.push_back(e.frame);
    return out;
}

}  // namespace

TEST_F(PhysicsWorld, TriggerEnterComesFirstThenAStayEveryStepThenOneExitOnBothSides) {
    box("Zone", {0, 0}, {2, 2}, std::nullopt, true);
    box("Ball", {0, 3}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    // 150 steps of 0.02 s are 3 s of falling, enough to enter the zone and leave it again below.
    steps(150);  // it falls through the zone and on below
    for (const char* self : {"Zone", "Ball"}) {
        SCOPED_TRACE(self);
        auto enter = framesOf(self, "TriggerEnter"), stay = framesOf(self, "TriggerStay"), exit = framesOf(self, "TriggerExit");
        ASSERT_EQ(enter.size(), 1u);
        ASSERT_EQ(exit.size(), 1u);
        ASSERT_FALSE(stay.empty());
        // Stays fill exactly the frames strictly between enter and exit. With an enter in frame 20
        // and an exit in frame 50, they run from 21 to 49, which is 50 - 20 - 1 = 29 of them. The
        // enter and exit frames carry no stay of their own.
        EXPECT_EQ(stay.front(), enter[0] + 1);
        EXPECT_EQ(stay.back(), exit[0] - 1);
        EXPECT_EQ((long)stay.size(), exit[0] - enter[0] - 1);  // each frame here is one step
    }
}

TEST_F(PhysicsWorld, PairsWithoutADynamicBodyStillReportTriggers) {
    // Box2D itself makes no contacts here; a solid pair without full kinematic contacts stays silent.
    struct Case {
        // Each row sends a kinematic mover through a zone. `zoneBody` empty means a collider
        // without a body, and `expected` is the number of enters, and of exits, that each side
        // must hear.
        const char* name;
        bool moverTrigger;
        bool zoneTrigger;
        std::optional<RigidbodyType2D> zoneBody;
        int expected;
    } cases[] = {
        {"kinematic into a static trigger", false, true, std::nullopt, 1},
        {"kinematic trigger into a static collider", true, false, std::nullopt, 1},
        {"kinematic trigger into a kinematic collider", true, false, RigidbodyType2D::Kinematic, 1},
        {"kinematic into a static-bodied trigger", false, true, RigidbodyType2D::Static, 1},
        {"kinematic into a kinematic collider", false, false, RigidbodyType2D::Kinematic, 0},
    };
    float y = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        callbackLog().clear();
        box("Zone", {0, y}, {1, 1}, c.zoneBody, c.zoneTrigger);
        auto* mover = box("Mover", {-3, y}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic, c.moverTrigger);
        // At 5 units a second for 60 steps (1.2 s) the mover goes from x = -3 to x = 3. The boxes
        // overlap only while its centre is between -0.75 and 0.75, so it has both entered and left
        // by the end.
        body(mover).setVelocity({5, 0});
        steps(60);
        EXPECT_EQ(count("Zone TriggerEnter Mover"), c.expected);
        EXPECT_EQ(count("Mover TriggerEnter Zone"), c.expected);
        EXPECT_EQ(count("Zone TriggerExit Mover"), c.expected);
        EXPECT_EQ(count("Mover TriggerExit Zone"), c.expected);
        // Holds for every row: the trigger rows must not report a collision as well, and the solid
        // kinematic pair reports nothing at all.
        EXPECT_EQ(count("Zone CollisionEnter Mover"), 0);
        // The objects of earlier rows stay in the world under the same names, so each row gets its
        // own height where they cannot meet.
        y += 10;
    }
}

TEST_F(PhysicsWorld, BodylessCollidersReportOnceMovedByTheirTransform) {
    // Level geometry that merely overlaps from the start says nothing.
    box("Wall", {0, 0}, {1, 1}, std::nullopt);
    // Spans x from -0.2 to 0.8 and the wall from -0.5 to 0.5, so the two overlap from the first
    // step. Neither has a body and neither is moved, hence the empty log.
    box("Rune", {0.3f, 0}, {1, 1}, std::nullopt, true);
    steps(3);
    EXPECT_TRUE(callbackLog().empty());

    auto* cursor = box("Cursor", {5, 5}, {0.2f, 0.2f}, std::nullopt, true);
    auto* crate = box("Crate", {8, 5}, {1, 1}, std::nullopt);
    steps(2);
    // Setting the transform is what makes this bodyless pair report. Of the two steps that follow,
    // the first gives the enter and the second the single stay.
    cursor->transform.setPosition({8, 5, 0});
    steps(2);
    EXPECT_EQ(count("Cursor TriggerEnter Crate"), 1);
    EXPECT_EQ(count("Crate TriggerEnter Cursor"), 1);
    EXPECT_EQ(count("Cursor TriggerStay Crate"), 1);
    cursor->transform.setPosition({5, 5, 0});
    steps(1);
    EXPECT_EQ(count("Cursor TriggerExit Crate"), 1);
    EXPECT_EQ(count("Crate TriggerExit Cursor"), 1);
    (void)crate;
}

TEST_F(PhysicsWorld, AColliderThatGoesAwayInsideATriggerSendsOneExit) {
    struct Case {
        const char* name;
        void (*remove)(GameObject* boxObject);
        // When the whole object is destroyed or inactive, its ContactLog goes with it and hears
        // nothing. When only the collider goes, the log on the same object is still live and must
        // get the exit. The zone hears one exit in every case.
        int boxHearsItsExit;  // its object's other components, when they are still live and enabled
    } cases[] = {
        {"object destroyed", [](GameObject* g) { Object::Destroy(g); }, 0},
        {"object destroyed at once", [](GameObject* g) { Object::DestroyImmediate(g); }, 0},
        {"object deactivated", [](GameObject* g) { g->SetActive(false); }, 0},
        {"parent deactivated", [](GameObject* g) { g->transform.parent()->gameObject->SetActive(false); }, 0},
        {"collider disabled", [](GameObject* g) { g->GetComponent<Collider2D>()->setEnabled(false); }, 1},
        {"collider destroyed", [](GameObject* g) { Object::Destroy(g->GetComponent<Collider2D>()); }, 1},
    };
    float x = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        box("Zone", {x, 0}, {2, 2}, std::nullopt, true);
        // Gives the crate a parent, which the "parent deactivated" row switches off in place of
        // the crate itself.
        auto* holder = object("Holder", {x, 0});
        auto* crate = box("Box", {x, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
        crate->transform.SetParent(holder);
        // Without gravity the crate rests inside the zone, so the exit can only come from the
        // removal and not from falling out.
        body(crate).setGravityScale(0);
        steps(3);
        ASSERT_EQ(count("Zone TriggerEnter Box"), 1);
        // Drops the enter and the stays so far, leaving only what the removal causes.
        callbackLog().clear();
        c.remove(crate);
        steps(3);
        EXPECT_EQ(count("Zone TriggerExit Box"), 1);
        EXPECT_EQ(count("Box TriggerExit Zone"), c.boxHearsItsExit);
        // Destruction waits for the end of the frame: until then it still touches. Nothing after the exit.
        auto exit = framesOf("Zone", "TriggerExit");
        for (auto& e : parsed()) EXPECT_LE(e.frame, exit.at(0)) << e.self << " " << e.what;
        x += 10;
    }
}

TEST_F(PhysicsWorld, ADisabledComponentHearsNothingAndHearsStaysOnceEnabled) {
    auto* zone = box("Zone", {0, 0}, {2, 2}, std::nullopt, true);
    auto* log = zone->GetComponent<ContactLog>();
    // Disables the listener and not the collider, so the contact itself still forms and the box on
    // the other side hears its enter.
    log->setEnabled(false);
    auto* crate = box("Box", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    body(crate).setGravityScale(0);
    steps(3);
    EXPECT_EQ(count("Box TriggerEnter Zone"), 1);
    EXPECT_EQ(count("Zone TriggerEnter Box"), 0);
    EXPECT_EQ(count("Zone TriggerStay Box"), 0);
    log->setEnabled(true);
    // Two steps give two stays. The enter missed while disabled is not sent late, so a listener
    // enabled during a contact may hear stays without ever having heard an enter.
    steps(2);
    EXPECT_EQ(count("Zone TriggerStay Box"), 2);
    EXPECT_EQ(count("Zone TriggerEnter Box"), 0);
}

TEST_F(PhysicsWorld, CollisionsCarryTheOtherSideItsBodyNormalAndImpactVelocity) {
    auto* floor = box("Floor", {0, 0}, {10, 1}, std::nullopt);
    auto* crate = box("Crate", {0, 2.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* crateLog = crate->GetComponent<ContactLog>();
    auto* floorLog = floor->GetComponent<ContactLog>();
    Vec2 impact{0};
    // The impact velocity has to be copied during the enter event, because every later stay
    // overwrites `last`. ContactLog fills `last` before it calls `react`, so it already holds this
    // event's data here.
    crateLog->react = [&](const std::string& event, Component*) {
        if (event == "CollisionEnter") impact = crateLog->last.relativeVelocity;
    };
    steps(80);
    EXPECT_EQ(count("Crate CollisionEnter Floor"), 1);
    EXPECT_EQ(count("Floor CollisionEnter Crate"), 1);
    EXPECT_GT(count("Crate CollisionStay Floor"), 10);
    // A fall of 1.5 m: about 5.4 m/s, seen from the crate as the floor coming up.
    EXPECT_NEAR(impact.y, 5.4f, 0.6f);
    EXPECT_NEAR(impact.x, 0, 1e-3);

    // By now `last` comes from the latest stay. `collider`, `rigidbody` and `gameObject` describe
    // the other side, while `otherRigidbody` is the listener's own body. The floor has no body, so
    // the crate sees a null `rigidbody`.
    EXPECT_EQ(crateLog->last.collider, floor->GetComponent<Collider2D>());
    EXPECT_TRUE(isExactly<BoxCollider2D>(crateLog->last.collider));
    EXPECT_FALSE(isExactly<CircleCollider2D>(crateLog->last.collider));
    EXPECT_EQ(crateLog->last.rigidbody, nullptr);
    EXPECT_EQ(crateLog->last.otherRigidbody, &body(crate));
    EXPECT_EQ(crateLog->last.gameObject, floor);
    EXPECT_EQ(floorLog->last.rigidbody, &body(crate));
    EXPECT_EQ(floorLog->last.gameObject, crate);
    EXPECT_NEAR(crateLog->lastNormal.y, 1, 1e-3);  // from the floor towards the crate
    EXPECT_NEAR(floorLog->lastNormal.y, -1, 1e-3);
    // Resting height is half the floor plus half the crate: 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(pos(crate).y, 1.0f, 0.03f);
    auto* crateShape = crate->GetComponent<Collider2D>();
    EXPECT_TRUE(crateShape->IsTouching(*floor->GetComponent<Collider2D>()));
    // The argument is a bit mask of layers. The floor was left on layer 0, so bit 0 matches and
    // bit 8 does not.
    EXPECT_TRUE(crateShape->IsTouchingLayers(1 << 0));
    EXPECT_FALSE(crateShape->IsTouchingLayers(1 << 8));

    // At y = 5 the crate's underside is at 4.5, far above the floor's top at 0.5, so a single step
    // is enough to end the contact.
    crate->transform.setPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(count("Crate CollisionExit Floor"), 1);
    EXPECT_EQ(count("Floor CollisionExit Crate"), 1);
    EXPECT_FALSE(crateShape->IsTouching(*floor->GetComponent<Collider2D>()));
}

TEST_F(PhysicsWorld, AColliderOnAChildMovesWithTheParentBodyAndTellsItsOwner) {
    box("Floor", {0, 0}, {10, 1}, std::nullopt);
    auto* player = object("Player", {0, 3});
    auto* rb = player->AddComponent<Rigidbody2D>();
    player->AddComponent<ContactLog>();
    // Has a collider but no body of its own, so the collider attaches to the body on the parent.
    auto* feet = object("Feet", {0, 2.5f}, player);
    feet->AddComponent<BoxCollider2D>()->setSize({1, 0.2f});
    feet->AddComponent<ContactLog>();
    steps(80);
    EXPECT_EQ(feet->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    // One landing is heard by the child that owns the collider and by the parent that owns the
    // body. The floor hears it once, under the name of the collider's object, and finds the
    // parent's body in `rigidbody`.
    EXPECT_EQ(count("Feet CollisionEnter Floor"), 1);
    EXPECT_EQ(count("Player CollisionEnter Floor"), 1);
    EXPECT_EQ(count("Floor CollisionEnter Feet"), 1);
    auto* floorLog = GameObject::Find("Floor")->GetComponent<ContactLog>();
    EXPECT_EQ(floorLog->last.rigidbody, rb);
    EXPECT_EQ(floorLog->last.collider, feet->GetComponent<Collider2D>());
    // The floor's top is at 0.5 and the feet are 0.2 high, so their centre rests at 0.6 and the
    // player 0.5 above that, at 1.1.
    EXPECT_NEAR(pos(player).y, 1.1f, 0.03f);  // the feet stand on the floor, 0.5 below the player
}

TEST_F(PhysicsWorld, ResizingSendsNothingWhileItStillTouches) {
    auto* zone = box("Zone", {0, 0}, {2, 2}, std::nullopt, true);
    auto* crate = box("Box", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    body(crate).setGravityScale(0);
    steps(3);
    auto* shape = zone->GetComponent<BoxCollider2D>();
    // Covers setting the same size, growing, and shrinking until the zone lies wholly inside the
    // 0.5 box. The two overlap in each case.
    for (Vec2 size : {Vec2(2, 2), Vec2(3, 3), Vec2(0.1f, 0.1f)}) {
        SCOPED_TRACE(size.x);
        callbackLog().clear();
        shape->setSize(size);
        steps(2);
        EXPECT_EQ(count("Zone TriggerStay Box"), 2);
        EXPECT_EQ(count("Box TriggerStay Zone"), 2);
        // Two steps with one stay for each side make four lines, so there is no room for an exit
        // and a new enter caused by the resize.
        EXPECT_EQ((int)callbackLog().size(), 4);
    }
    callbackLog().clear();
    // Moves the shape, now 0.1 wide, to around x = 5 while the box ends at 0.25, so this change
    // really does end the contact.
    shape->setOffset({5, 0});
    steps(1);
    EXPECT_EQ(count("Zone TriggerExit Box"), 1);
}

TEST_F(PhysicsWorld, SwitchingToTriggerEndsTheCollisionAndStartsATriggerContact) {
    auto* floor = box("Floor", {0, 0}, {10, 1}, std::nullopt);
    auto* crate = box("Crate", {0, 1.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    // Long enough to fall the 0.5 gap and settle. The landing's events are then cleared so that
    // only the switch is counted.
    steps(40);
    callbackLog().clear();
    float restingY = pos(crate).y;
    floor->GetComponent<Collider2D>()->setIsTrigger(true);
    steps(10);
    for (const char* line : {"Crate CollisionExit Floor", "Floor CollisionExit Crate", "Crate TriggerEnter Floor",
                             "Floor TriggerEnter Crate"})
        EXPECT_EQ(count(line), 1) << line;
    // Ten steps are 0.2 s, in which free fall covers about 0.2 units. The 0.1 margin tells falling
    // from settling.
    EXPECT_LT(pos(crate).y, restingY - 0.1f);  // it falls through now
}

TEST_F(PhysicsWorld, TheLayerMatrixDecidesWhatTouches) {
    auto* floor = box("Floor", {0, 0}, {10, 1}, std::nullopt);
    floor->layer = 9;
    auto* zone = box("Zone", {0, 3}, {1, 1}, std::nullopt, true);
    zone->layer = 9;
    auto* crate = box("Crate", {0, 5}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    crate->layer = 8;
    // Set for (8, 9) and read back as (9, 8): the matrix is symmetric. It covers solid and trigger
    // contacts alike, so the crate drops past both the zone and the floor in silence.
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    steps(80);
    EXPECT_LT(pos(crate).y, -1);
    EXPECT_TRUE(callbackLog().empty());

    // Changing an object's layer at run time applies to contacts it already has.
    auto* other = box("Other", {20, 1.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* ground = box("Ground", {20, 0}, {10, 1}, std::nullopt);
    steps(30);
    ASSERT_EQ(count("Other CollisionEnter Ground"), 1);
    // Both objects have to change, since only the pair 8 and 9 is ignored. The resting contact
    // must then end with an exit and let the upper box fall through.
    ground->layer = 9;
    other->layer = 8;
    steps(30);
    EXPECT_EQ(count("Other CollisionExit Ground"), 1);
    EXPECT_LT(pos(other).y, 0);
}

TEST_F(PhysicsWorld, FullKinematicContactsReportCollisionsWithStaticColliders) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        callbackLog().clear();
        // The first round's wall and pusher remain, so the second round runs 10 units higher.
        float y = full ? 10 : 0;
        box("Wall", {0, y}, {1, 1}, std::nullopt);
        auto* pusher = box("Pusher", {-3, y}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
        body(pusher).setUseFullKinematicContacts(full);
        body(pusher).setVelocity({5, 0});
        steps(60);
        EXPECT_EQ(count("Pusher CollisionEnter Wall"), full ? 1 : 0);
        EXPECT_EQ(count("Wall CollisionEnter Pusher"), full ? 1 : 0);
        // A kinematic body is not stopped by the wall. It moves 0.1 a step and overlaps for 1.5
        // units, about 15 steps, and then leaves on the far side, which gives the exit.
        EXPECT_EQ(count("Pusher CollisionExit Wall"), full ? 1 : 0);
        if (full) {
            EXPECT_GT(count("Pusher CollisionStay Wall"), 3);
        }
    }
}

TEST_F(PhysicsWorld, ACallbackMayDestroyWhatItTouches) {
    for (bool now : {false, true}) {
        SCOPED_TRACE(now);
        callbackLog().clear();
        float x = now ? 10 : 0;
        auto* zone = box("Zone", {x, 0}, {2, 2}, std::nullopt, true);
        // `now` is captured by value because the function is stored in the zone's log, which
        // outlives this round of the loop.
        zone->GetComponent<ContactLog>()->react = [now](const std::string& event, Component* other) {
            if (event != "TriggerEnter") return;
            if (now) Object::DestroyImmediate(other->gameObject);
            else Object::Destroy(other->gameObject);
        };
        box("Box", {x, 2}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
        steps(40);
        EXPECT_EQ(count("Zone TriggerEnter Box"), 1);
        EXPECT_EQ(count("Zone TriggerExit Box"), 1);
        // The box is gone before a second step could report a stay, yet the zone still gets its
        // one exit. ContactLog also checks on each call that neither side is already destroyed, so
        // the order of teardown matters here.
        EXPECT_EQ(count("Zone TriggerStay Box"), 0);
    }
}

TEST_F(PhysicsWorld, WhileASceneUnloadsOnlyKeptObjectsHearTheirExits) {
    box("Zone", {0, 0}, {2, 2}, std::nullopt, true);
    auto* hero = box("Hero", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    body(hero).setGravityScale(0);
    // Hero survives the load while Zone does not, so only Hero is left to hear the contact end.
    Object::DontDestroyOnLoad(hero);
    steps(2);
    callbackLog().clear();
    ASSERT_TRUE(engine.loadSceneFromText(R"({"objects": []})", "Next"));
    // Checked before any further step: the exit is sent during the load itself. The steps after it
    // make sure that it is not sent again.
    EXPECT_EQ(events(), std::vector<std::string>{"Hero TriggerExit Zone"});
    steps(2);
    EXPECT_EQ(events().size(), 1u);
}
