/*
 * Checks how markers reach the navigation system and when they count for the minimap. Elements
 * register whether they are enabled before or after the system wakes; those with an active pivot
 * child are also minimap elements, as long as the minimap is on.
 */
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "platform/hud_nav/HudNavigationElement.h"
#include "platform/hud_nav/HudNavigationSystem.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;
using platform::hud_nav::HudNavigationElement;
using platform::hud_nav::HudNavigationSystem;

namespace {

class HudNavigationTest : public primeval::testing::WorldTest {
protected:
    SceneObject* Creature(const std::string& name, bool withPivot) {
        SceneObject* o = SceneObject::Create(name);
        // The pivot is found by its name and is attached before the element is added, so it is
        // already there when the element starts.
        if (withPivot)
            SceneObject::Create(std::string(HudNavigationElement::kPivotName))->SetParent(o, false);
        o->AddComponent<HudNavigationElement>();
        return o;
    }
};

TEST_F(HudNavigationTest, MarkersAreTheirPivotChildAndTheMinimapSwitchesOnAndOff) {
    SceneObject* early = Creature("Rex", true); // enabled before the system woke
    SceneObject* mapObject = SceneObject::Create("MiniMap");
    SceneObject* hud = SceneObject::Create("HUD");
    // Keeps the system asleep until its minimap field is set.
    hud->SetActive(false);
    auto* system = hud->AddComponent<HudNavigationSystem>();
    system->minimap = mapObject;
    hud->SetActive(true);
    SceneObject* late = Creature("Troo", true);
    SceneObject* plain = Creature("Rock", false);
    ASSERT_EQ(HudNavigationSystem::Instance(), system);
    EXPECT_EQ(system->Elements().size(), 3u);
    // Rock has no pivot, so it is listed as an element but not on the minimap.
    EXPECT_EQ(system->MinimapElements().size(), 2u);

    EXPECT_TRUE(HudNavigationElement::SetPivotActive(*early, false));
    EXPECT_FALSE(early->Find("HUD Element Pivot")->ActiveSelf());
    // False reports that there was no pivot to switch.
    EXPECT_FALSE(HudNavigationElement::SetPivotActive(*plain, true));
    ASSERT_EQ(system->MinimapElements().size(), 1u);
    EXPECT_EQ(&system->MinimapElements()[0]->Object(), late);

    system->EnableMinimap(false);
    EXPECT_FALSE(mapObject->ActiveSelf());
    EXPECT_TRUE(system->MinimapElements().empty());
    system->EnableMinimap(true);
    EXPECT_TRUE(mapObject->ActiveSelf());

    late->SetActive(false);
    Destroy(plain);
    World().Step();
    // Only Rex is left: a switched-off pivot does not remove an element, while deactivating or
    // destroying its object does. The step lets the destruction take effect.
    EXPECT_EQ(system->Elements().size(), 1u);
}

} // namespace
