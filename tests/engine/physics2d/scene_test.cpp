// Physics components from scene files, physics materials from asset files, and
// the scene-ending trigger.
#include "physics_world.h"

#include "../io/scratch_dir.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/physics2d/load_scene_on_trigger.h"

using namespace vx;
using namespace vx::test;

// Runs a physics world on a scratch asset folder with one good and two bad materials, so scenes
// and materials load by path without touching the project's own files. The asset root is shared by
// the whole process: the fixture saves it, points it at the folder, and puts it back when the test
// ends.
class PhysicsAssets : public PhysicsWorld {
protected:
    ScratchDir dir;
    // Member initialisers run before the constructor's body, so this still reads the root from
    // before setRoot.
    std::filesystem::path oldRoot = Resources::root();
    PhysicsAssets() {
        writeFile(dir.path / "Physics/Ice.json", R"({"friction": 0.02, "bounciness": 0.1})");
        // Broken has a value of the wrong type; Sticky has a good friction beside a field that
        // does not exist. Either one must refuse the whole file.
        writeFile(dir.path / "Physics/Broken.json", R"({"friction": "lots"})");
        writeFile(dir.path / "Physics/Sticky.json", R"({"friction": 1, "glue": 3})");
        Resources::setRoot(dir.path);
    }
    // This body runs before the members are destroyed, so the root has left the scratch folder
    // while dir still exists.
    ~PhysicsAssets() override { Resources::setRoot(oldRoot); }
};

TEST_F(PhysicsAssets, MaterialsLoadOnceAndBadFilesGiveNothingWithALine) {
    auto ice = PhysicsMaterial2D::Load("Physics/Ice");
    ASSERT_TRUE(ice);
    EXPECT_FLOAT_EQ(ice->friction, 0.02f);
    EXPECT_FLOAT_EQ(ice->bounciness, 0.1f);
    EXPECT_EQ(ice->name, "Ice");
    // The pointers are compared, not the values: another case and a written extension must lead to
    // the same loaded material, not to a second copy.
    EXPECT_EQ(PhysicsMaterial2D::Load("physics/ice.json"), ice);
    // The first pair fixes the element type, so the others can be plain braces. Each path comes
    // with a word its log line must hold.
    for (auto [path, says] : {std::pair{"Physics/Broken", "friction"}, {"Physics/Sticky", "glue"}, {"Physics/None", "not found"}}) {
        // A new capture for each path, so a line logged for one file cannot pass for the next.
        LogCapture log;
        EXPECT_EQ(PhysicsMaterial2D::Load(path), nullptr) << path;
        EXPECT_TRUE(log.contains(says)) << path;
    }
}

TEST_F(PhysicsAssets, EveryPhysicsComponentLoadsFromASceneFile) {
    ASSERT_TRUE(engine.loadSceneFromText(R"({"objects": [
      {"name": "Body", "position": [1, 2], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": -0.5, "drag": 0.2,
         "constraints": "FreezePositionX|FreezeRotation", "velocity": [1.5, 0], "useFullKinematicContacts": true,
         "sharedMaterial": "Physics/Ice"},
        {"type": "BoxCollider2D", "size": [2, 1], "offset": [0, 0.5], "edgeRadius": 0.1, "isTrigger": true},
        {"type": "CircleCollider2D", "radius": 0.25},
        {"type": "CapsuleCollider2D", "size": [1, 0.5], "direction": "Horizontal"},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
        {"type": "EdgeCollider2D", "points": [[-1, 0], [1, 0]], "sharedMaterial": "Physics/Ice.json"},
        {"type": "LoadSceneOnTrigger", "scene": "Done", "tag": "Player"}
      ]}
    ]})"));
    auto* g = GameObject::Find("Body");
    ASSERT_TRUE(g);
    auto& rb = *g->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb.mass(), 3);
    EXPECT_EQ(rb.gravityScale(), -0.5f);
    // In the file the flags are one string joined with "|"; the loader must combine them and not
    // keep just one.
    EXPECT_EQ(rb.constraints(), RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(rb.velocity(), Vec2(1.5f, 0));
    EXPECT_TRUE(rb.useFullKinematicContacts());
    // The scene named the same asset, so the body must share the material that Load returns.
    EXPECT_EQ(rb.sharedMaterial(), PhysicsMaterial2D::Load("Physics/Ice"));
    auto* box = g->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), Vec2(2, 1));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(g->GetComponent<CapsuleCollider2D>()->direction(), CapsuleDirection2D::Horizontal);
    EXPECT_EQ(g->GetComponent<PolygonCollider2D>()->points().size(), 3u);
    // Asking for the base type finds a collider of a derived type, and it is tied to the body on
    // its own object.
    EXPECT_EQ(g->GetComponent<Collider2D>()->attachedRigidbody(), &rb);
    // Box, circle, capsule, polygon and edge; the body and the scene trigger are not colliders.
    EXPECT_EQ(g->GetComponents<Collider2D>().size(), 5u);
    // Frozen along x: the start velocity does not move it.
    steps(5);
    EXPECT_FLOAT_EQ(g->transform.position().x, 1);
    // The box: 2 + 2 × 0.1 wide, 0.5 up.
    Bounds2D b = box->bounds();
    EXPECT_NEAR(b.size().x, 2.2f, 1e-4);
    EXPECT_NEAR(b.center().y, 2.5f, 1e-4);

    // A copy is a body of its own with the same settings.
    auto* copy = Instantiate(*g);
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->mass(), 3);
    EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->size(), Vec2(2, 1));
}

TEST_F(PhysicsAssets, BadPhysicsValuesStopTheLoadWithOneLine) {
    // The expected text names the component type and the field, with a list entry by its index
    // from 0: "up" is points[1]. A material that exists but does not parse counts as a missing
    // asset.
    struct Case {
        const char* component;
        const char* says;
    } cases[] = {
        {R"({"type": "Rigidbody2D", "bodyType": "Floaty"})", "Rigidbody2D.bodyType"},
        {R"({"type": "Rigidbody2D", "constraints": "FreezeZ"})", "Rigidbody2D.constraints"},
        {R"({"type": "BoxCollider2D", "size": 3})", "BoxCollider2D.size"},
        {R"({"type": "BoxCollider2D", "sharedMaterial": "Physics/Broken"})", "missing asset"},
        {R"({"type": "EdgeCollider2D", "points": [[0, 0], "up"]})", "EdgeCollider2D.points[1]"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.component);
        LogCapture log;
        // Wraps the component in the smallest scene that can hold it, so nothing else in the text
        // can make the load fail.
        std::string scene = std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}";
        EXPECT_FALSE(engine.loadSceneFromText(scene));
        EXPECT_TRUE(log.contains(c.says));
    }
}

TEST_F(PhysicsAssets, TheSceneTriggerLoadsItsSceneWhenTheTagEnters) {
    writeFile(dir.path / "scenes/Done.json", R"({"objects": [{"name": "Here"}]})");
    // LoadSceneOnTrigger is given a scene name, and the build list ties that name to a file, so
    // Done needs both the file and this entry.
    engine.setBuildList({{"Start", "scenes/Start.json"}, {"Done", "scenes/Done.json"}});
    auto* goal = box("Goal", {0, 0}, {2, 2}, std::nullopt, true);
    auto* exit = goal->AddComponent<LoadSceneOnTrigger>();
    exit->scene = "Done";
    exit->tag = "Player";
    // The crate's lower side starts at 2.75 and has to fall 1.75 to reach the top of Goal at 1,
    // which the 40 steps allow for.
    box("Crate", {0, 3}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    steps(40);
    // Shows that the crate did enter. Without this check the next one would also pass if nothing
    // had touched the trigger.
    EXPECT_GT(count("Goal TriggerEnter Crate"), 0);
    EXPECT_NE(engine.activeScene().name, "Done");  // not the tag it waits for
    // The tag of the body's object counts for a collider on its child.
    auto* player = object("Player", {0, 3});
    player->tag = "Player";
    player->AddComponent<Rigidbody2D>();
    // Feet has the collider but not the tag, and Player has the tag and the body but no collider,
    // so the match must go from the collider to its body's object.
    object("Feet", {0, 3}, player)->AddComponent<CircleCollider2D>()->setRadius(0.2f);
    steps(40);
    EXPECT_EQ(engine.activeScene().name, "Done");
    // The object from the file is there, so the scene's content was loaded and not just its name
    // set.
    EXPECT_TRUE(GameObject::Find("Here"));
}
