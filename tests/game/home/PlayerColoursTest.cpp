#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UISystem.h"
#include "game/creature/core/Creature.h"
#include "game/home/PlayerSkin.h"
#include "game/home/UISkin.h"
#include "game/player/save/PrefsKey.h"
#include "tests/support/WorldTest.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

constexpr const char* kPlayerMaterial = "HomeMaterials/Player";

struct SceneCase {
    const char* scene;
    const char* player; // the player's creature in the scene
};

std::ostream& operator<<(std::ostream& out, const SceneCase& c) { return out << c.scene; }

// The player's creature of every scene that has one wears the player's
// material and, once the scene has started, the colours stored for it.
class PlayerColoursTest : public primeval::testing::WorldTest,
                          public ::testing::WithParamInterface<SceneCase> {
protected:
    using Colours = std::array<Color, 4>;

    static Colours ColoursOf(const Material& material) {
        Colours out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = material.GetColor(PlayerSkin::Regions[i].property);
        return out;
    }
    // The material's own colours, read before any scene touched it.
    static Colours ContentColours() { return ColoursOf(*Resources::Load<Material>(kPlayerMaterial)); }
    static void Store(std::size_t region, const Color& colour) {
        Prefs::SetString(PlayerSkin::RegionKey(region, ""), PrefsKey::ColorText(colour));
    }

    // Loads the scene and runs its first frame; returns the material the
    // player's creature wears in slot 0 of its body mesh.
    Material& StartScene() {
        World().Scenes().LoadNow(GetParam().scene);
        World().Step();
        SceneObject& player = Require(SceneObject::FindByPath(GetParam().player), GetParam().player);
        EXPECT_TRUE(Require(player.GetComponent<Creature>(), "Creature").IsPlayer);
        SceneObject& mesh = Require(player.Find("Mesh"), "the player's mesh");
        Renderer& renderer = Require(mesh.GetComponent<Renderer>(), "the player's mesh renderer");
        Material& worn = Require(renderer.SharedMaterials().at(0).get(), "the worn material");
        const PlayerSkin& skin = Require(player.GetComponent<PlayerSkin>(), "the player's PlayerSkin");
        EXPECT_TRUE(skin.IsPlayer);
        // One shared object, so the skin panel's edits show on the creature at once.
        EXPECT_EQ(skin.PlayerMate.get(), &worn);
        EXPECT_EQ(&worn, Resources::Load<Material>(kPlayerMaterial).get());
        return worn;
    }
};

void ExpectColour(const Color& got, const Color& want, const std::string& label) {
    EXPECT_NEAR(got.r, want.r, 1e-6f) << label;
    EXPECT_NEAR(got.g, want.g, 1e-6f) << label;
    EXPECT_NEAR(got.b, want.b, 1e-6f) << label;
    EXPECT_NEAR(got.a, want.a, 1e-6f) << label;
}

TEST_P(PlayerColoursTest, StoredRegionsAreWornOnStartAndTheOthersKeepTheMaterialsOwn) {
    const Colours own = ContentColours();
    const Color belly{0.1f, 0.2f, 0.3f, 1.0f}, detail{0.9f, 0.05f, 0.4f, 0.5f};
    Store(0, belly);
    Store(3, detail);
    const Colours worn = ColoursOf(StartScene());
    ExpectColour(worn[0], belly, "belly");
    ExpectColour(worn[1], own[1], "body 1");
    ExpectColour(worn[2], own[2], "body 2");
    ExpectColour(worn[3], detail, "detail");
}

TEST_P(PlayerColoursTest, WithNothingStoredTheCreatureKeepsTheMaterialsOwnColours) {
    const Colours own = ContentColours();
    const Colours worn = ColoursOf(StartScene());
    for (std::size_t i = 0; i < own.size(); ++i)
        ExpectColour(worn[i], own[i], std::string(PlayerSkin::Regions[i].key));
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlayerColoursTest,
                         ::testing::Values(SceneCase{"GameScene", "Player"}, SceneCase{"HomeScene", "Player"},
                                           SceneCase{"PrepareScene", "PlayerPos/Player"}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.scene); });

class PlayerColoursInTheHubTest : public primeval::testing::WorldTest {};

// The preparation hub's skin panel colours the material the creature on its
// stand and the panel's own model wear, so a pick shows on both at once.
TEST_F(PlayerColoursInTheHubTest, APickInTheSkinPanelShowsOnTheCreatureOnItsStandAndOnThePanelsModel) {
    World().Scenes().LoadNow("PrepareScene");
    World().Step();
    UISystem::Get().Click("Canvas/CommmonPanel/SkinButton");
    UISystem::Get().Click("SkinUI/Canvas/SkinPanel/Slot2/Frame/Swatch");
    while (!UISystem::Get().ScriptIdle()) World().Step();
    UISkin& panel = Require(FindObjectOfType<UISkin>(), "the skin panel");
    ASSERT_EQ(panel.currentIndex, 2);
    const Color pick{0.25f, 0.5f, 0.75f, 1.0f};
    panel.SelectColor(pick);
    for (const char* path : {"PlayerPos/Player/Mesh", "SkinUI/Canvas/SkinPanel/Model"}) {
        const Renderer& renderer = Require(Require(SceneObject::FindByPath(path), path).GetComponent<Renderer>(), path);
        ExpectColour(renderer.SharedMaterials().at(0)->GetColor("_Color3"), pick, path);
    }
    ExpectColour(PrefsKey::GetColor(Prefs::GetString("PlayerSkin_Body2")), pick, "stored");
}

} // namespace
