// Bindings: methods called by name with arguments, and copies whose bindings call
// their own parts.
#include <gtest/gtest.h>

#include "tests/engine/core/rules_world.h"

using namespace vx;
using namespace vx::test;

TEST_F(EngineTest, BindingsCallMethodsByNameWithArguments) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "T", "components": [{"type": "Recorder"}]},
      {"name": "L", "components": [{"type": "Linker", "onPoke": [
        {"target": "T", "component": "Recorder", "method": "Poke"},
        {"target": "T", "component": "Recorder", "method": "PokeWith", "arg": 5},
        {"target": "T", "method": "SetActive", "arg": false}]}]}
    ]})"));
    // Loading has already noted T's Awake, OnEnable and Start; cleared, the list holds only what
    // Invoke causes.
    g_events.clear();
    GameObject::Find("L")->GetComponent<Linker>()->onPoke.Invoke();
    // PokeWith appends its argument, hence Poke5. OnDisable is T's answer to SetActive(false), and
    // its place at the end shows that the bindings run in the order they are listed.
    EXPECT_EQ(g_events, (std::vector<std::string>{"T.Poke", "T.Poke5", "T.OnDisable"}));
}

TEST_F(EngineTest, CopiedBindingsCallTheCopysOwnParts) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "B", "components": [{"type": "Linker", "onPoke": [{"target": "B/Lamp", "component": "Recorder", "method": "Poke"}]}],
       "children": [{"name": "Lamp", "components": [{"type": "Recorder", "label": "original"}]}]}]})"));
    auto* copy = Instantiate(*GameObject::Find("B"));
    // Both lamps keep the name Lamp, so the label tells which one answered. A binding still tied
    // to the first B would note original.Poke.
    copy->transform.Find("Lamp")->gameObject->GetComponent<Recorder>()->label = "copy";
    g_events.clear();
    copy->GetComponent<Linker>()->onPoke.Invoke();
    EXPECT_EQ(g_events, (std::vector<std::string>{"copy.Poke"}));
}
