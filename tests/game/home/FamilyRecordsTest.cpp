/*
 * Exercises the stored records of the player's family: the preferences they write, the materials
 * they share and the creatures they shape in the home. The record tests work on the assets that
 * Baby and PartnerRecord return and never load the home scene. The test of a placed child writes
 * its preferences first and calls LoadHome afterwards, since the home reads them while it starts.
 * The last test goes the other way: it loads a home without the partner, brings bodies into
 * contact and checks what gets stored and shown.
 */
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/render/Material.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/home/Child.h"
#include "game/home/PlayerSkin.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "tests/game/home/HomeFixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class FamilyRecordsTest : public primeval::testing::HomeTest {};

// Each row names a key, a way to read and write it through a record, and the text expected before
// and after the write. The rows share one preference store, so a key may appear in only one of
// them.
TEST_F(FamilyRecordsTest, EveryStoredPropertyHasItsKeyAndDefault) {
    const auto baby = Baby(1);
    const auto partner = PartnerRecord();
    struct Case {
        std::string key;
        std::function<std::string()> read;
        std::function<void()> write;
        std::string before, after;
    };
    const Case cases[] = {
        {"Follow_Partner", [&] { return std::to_string(partner->IsFollow()); }, [&] { partner->SetIsFollow(false); },
         "1", "0"},
        {"Follow_Baby1", [&] { return std::to_string(baby->IsFollow()); }, [&] { baby->SetIsFollow(true); }, "1",
         "1"},
        {"Home_ChildLevel_Baby1", [&] { return std::to_string(baby->Level()); }, [&] { baby->SetLevel(7); }, "1",
         "7"},
        {"Home_ChildExp_Baby1", [&] { return FormatFloat(baby->Exp()); }, [&] { baby->SetExp(2.5f); }, "0", "2.5"},
        // The setter stores 1 whatever it is given.
        {"Home_ChildID_Baby1", [&] { return std::to_string(baby->IsBought()); }, [&] { baby->SetIsBought(false); },
         "0", "1"},
        {"Home_ChildEgg_Baby1", [&] { return std::to_string(baby->IsEgg()); }, [&] { baby->SetIsEgg(true); }, "0",
         "1"},
        {"Home_ChildEggTime_Baby1", [&] { return baby->EggTime(); },
         [&] { baby->SetEggTime("2026-03-14 12:00:00"); }, "", "2026-03-14 12:00:00"},
        {"Home_ChildName_Baby1", [&] { return baby->ChildName(); }, [&] { baby->SetChildName("Pip"); }, "", "Pip"},
        // One key, whichever record reads it.
        {"Home_PartnerName", [&] { return Baby(2)->PartnerName(); }, [&] { partner->SetPartnerName("Tess"); },
         "Partner", "Tess"},
    };
    // The key must be missing first, otherwise the first read would show a stored value and not
    // the default. In the Follow_Baby1 row both texts are "1", so only the key that appears at the
    // end proves that the setter wrote anything.
    for (const Case& c : cases) {
        EXPECT_FALSE(Prefs::HasKey(c.key)) << c.key;
        EXPECT_EQ(c.read(), c.before) << c.key;
        c.write();
        EXPECT_EQ(c.read(), c.after) << c.key;
        EXPECT_TRUE(Prefs::HasKey(c.key)) << c.key;
    }
    EXPECT_EQ(baby->RequireLevel, 0);
    EXPECT_EQ(baby->BreedPrice, 500);
}

TEST_F(FamilyRecordsTest, ANameOfAThousandCharactersWithQuotesAndNonAsciiReadsBackAfterARestart) {
    // Lengths here are bytes. In UTF-8 the pattern takes 12 of them, so 84 repeats give 1008, and
    // the cut at 1000 leaves 83 repeats and four bytes, ending on the single quote.
    std::string name;
    while (name.size() < 1000) name += "\"Ä'é\\ 龍 ";
    name.resize(1000);
    // Bytes of the form 10xxxxxx continue a character and those from 0xC0 up begin a longer one.
    // Dropping both kinds from the end stops at a plain ASCII byte.
    while ((static_cast<unsigned char>(name.back()) & 0xC0) == 0x80 || static_cast<unsigned char>(name.back()) >= 0xC0)
        name.pop_back(); // no broken character at the cut
    Baby(3)->SetChildName(name);
    PartnerRecord()->SetPartnerName(name);
    // The records are fetched again after this, so the names have to come back from storage.
    Restart();
    EXPECT_EQ(Baby(3)->ChildName(), name);
    EXPECT_EQ(PartnerRecord()->PartnerName(), name);
}

TEST_F(FamilyRecordsTest, TheSkinMaterialIsTheOneSharedObjectOfItsName) {
    // The comparisons below are between pointers: equal contents in a second copy would not pass.
    const auto first = Baby(2)->SkinMaterial();
    ASSERT_TRUE(first);
    EXPECT_EQ(Baby(2)->SkinMaterial(), first);
    EXPECT_EQ(Resources::Load<Material>("HomeMaterials/Baby2"), first);
    EXPECT_NE(PartnerRecord()->SkinMaterial(), first);

    Home::FamilyData none;
    // Emptied so that Problems reports only what the next call logs.
    Log::Clear();
    EXPECT_FALSE(none.SkinMaterial()); // no name: no material and nothing to warn about
    EXPECT_EQ(Problems(), "");
    // A name that leads to no asset gives null as well, but with a warning that carries the full
    // path, folder included.
    none.SkinMaterialName = "Missing";
    EXPECT_FALSE(none.SkinMaterial());
    EXPECT_TRUE(Log::Contains("HomeMaterials/Missing", LogLevel::Warning));
}

TEST_F(FamilyRecordsTest, AChildPlacedAtStartTakesItsStoredLevelSizeNameAndColours) {
    // Marks the partner as found, so that the home places it beside the child.
    FindPartner();
    Baby(1)->SetIsBought(true);
    Baby(1)->SetLevel(6);
    Baby(1)->SetExp(30);
    Baby(1)->SetChildName("Pip");
    Prefs::SetString("PlayerSkin_Body1Baby1", PrefsKey::ColorText({0.25f, 0.5f, 0.75f, 1}));
    LoadHome();

    ASSERT_EQ(Player::Instance->ChildList.size(), 1u);
    const Child& child = *Player::Instance->ChildList[0];
    EXPECT_EQ(child.CurrentLevel, 6);
    EXPECT_FLOAT_EQ(child.CurrentExp, 30.0f);
    // Level 6 means a size of 0.15, which has to reach both the object's scale and the creature's
    // own size.
    EXPECT_FLOAT_EQ(child.Object().LocalScale().x, 0.15f);
    EXPECT_FLOAT_EQ(child.GetComponent<Creature>()->size, 0.15f);

    const PlayerSkin& skin = *child.GetComponent<PlayerSkin>();
    const auto material = Baby(1)->SkinMaterial();
    EXPECT_EQ(skin.PlayerMate, material);
    EXPECT_EQ(child.Object().Find("Mesh")->GetComponent<Renderer>()->SharedMaterials()[0], material);
    // The colour stored under Body1 arrives in _Color2, so the number in the key is one less than
    // the number in the material property.
    EXPECT_EQ(material->GetColor("_Color2"), (Color{0.25f, 0.5f, 0.75f, 1}));
    // Regions without a stored colour keep the material's own.
    EXPECT_EQ(material->GetColor("_Color1"), (Color{0.9f, 0.85f, 0.7f, 1}));
    EXPECT_EQ(child.Object().Find("Canvas/NameText")->GetComponent<Text>()->GetText(), "Pip");

    // The found partner wears its own skin.
    ASSERT_EQ(Members("Partner").size(), 1u);
    EXPECT_EQ(Members("Partner")[0]->GetComponent<PlayerSkin>()->PlayerMate, PartnerRecord()->SkinMaterial());
    EXPECT_EQ(Problems(), "");
}

TEST_F(FamilyRecordsTest, OnlyThePlayersCreatureFindsThePartnerAndOnlyOnce) {
    LoadHome();
    ASSERT_TRUE(Members("Partner").empty()); // not found: not placed in the home
    auto partnerTemplate = Resources::Load<Template>("Family/Partner");
    const Vector3 spot{440, 96, 440};
    Creature& partner = *Instantiate(*partnerTemplate, spot, Quaternion::Identity())->GetComponent<Creature>();
    // The marker and the trigger are switched on by hand, so that finding them off later is the
    // work of the contact.
    partner.Object().Find("HUD Element Pivot")->SetActive(true);
    SceneObject& trigger = *partner.Object().Find("Collider");
    trigger.SetActive(true);
    partner.GetComponent<Rigidbody>()->SetIsKinematic(true);

    // A wild creature of the same body touching it does nothing.
    auto wildTemplate = Resources::Load<Template>("Dinos/Troo");
    SceneObject& wild = *Instantiate(*wildTemplate, spot + Vector3(1, 0, 0), Quaternion::Identity());
    // Kinematic bodies stay where they are put, which keeps the distances between the three
    // creatures exact.
    wild.GetComponent<Rigidbody>()->SetIsKinematic(true);
    StepFor(0.2);
    EXPECT_FALSE(PrefsKey::FoundPartner());
    EXPECT_TRUE(trigger.ActiveSelf());
    EXPECT_FALSE(partner.IsFollower);
    // Out of the way before the player comes, so that what follows can only be the player's doing.
    wild.SetActive(false);

    SceneObject& player = Player::Instance->Object();
    player.GetComponent<Rigidbody>()->SetIsKinematic(true);
    player.SetPosition(spot + Vector3(0, 0, 1));
    StepFor(0.2);
    EXPECT_TRUE(PrefsKey::FoundPartner());
    EXPECT_EQ(Prefs::GetInt("Home_Partner"), 1);
    EXPECT_TRUE(partner.IsFollower);
    EXPECT_FALSE(trigger.ActiveSelf());
    EXPECT_FALSE(trigger.GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(partner.Object().Find("HUD Element Pivot")->ActiveSelf());
    EXPECT_EQ(BannerHeaders(), std::vector<std::string>{"Found the partner"});
    EXPECT_EQ(Plays("DropItemInteract"), 1);
    bool friends = false;
    for (const Creature::_TargetEditor& t : partner.TargetEditor)
        friends |= t._TargetObject.Get() == &player && t._TargetType == Creature::TargetType::Friend;
    EXPECT_TRUE(friends);

    // Leaving by 40 units and coming back would start a new contact. The banner and sound counts
    // must still be one.
    player.SetPosition(spot + Vector3(40, 0, 0));
    StepFor(0.2);
    player.SetPosition(spot);
    StepFor(0.2);
    EXPECT_EQ(BannerHeaders().size(), 1u);
    EXPECT_EQ(Plays("DropItemInteract"), 1);
}

} // namespace
