// Item definitions, values, slot arithmetic, tooltips and potions.
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Error.h"
#include "engine/scene/Resources.h"
#include "game/player/items/EquipmentItem.h"
#include "game/player/items/PotionItem.h"
#include "game/player/save/PrefsKey.h"
#include "platform/localisation/LanguageTerms.h"
#include "platform/localisation/LocalizationManager.h"
#include "tests/game/player/items/ItemsFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using primeval::testing::ItemsTest;

namespace {

// Checks what item values, slots and definitions answer, and what using an item from the inventory
// does to the player. An item carries a name and a term and finds its definition by name when a
// value such as the stack size is asked for, so some tests change a name or add a definition and
// then look again. The potion and equipment tests fill a slot, call UseItem and compare the slots,
// the player's record and the recorded sounds. Tests that count sounds or log entries clear the
// earlier ones first.
TEST_F(ItemsTest, ValuesAreEqualByNameAndTermAndAnEmptiedSlotStillResolves) {
    const Item potion = ItemOf("HealthPotion");
    EXPECT_EQ(potion.Name(), "HealthPotion");
    EXPECT_EQ(potion.term_Name, "Item_HealthPotion");
    EXPECT_EQ(potion, ItemOf("HealthPotion"));
    EXPECT_NE(potion, ItemOf("ManaPotion"));
    Item renamedTerm = potion;
    renamedTerm.term_Name = "Other";
    EXPECT_NE(potion, renamedTerm);
    EXPECT_EQ(Item(), Item());
    EXPECT_NE(Item(), potion);

    ItemSlot slot(potion, 1);
    // The answer is the number of units taken, not the number left.
    EXPECT_EQ(slot.DecreaseAmount(1), 1);
    EXPECT_EQ(slot.amount, 0);
    EXPECT_EQ(slot.item.maxStack(), 5); // emptied, it still names its definition
    EXPECT_EQ(slot.ToolTip(), "");
}

// Both calls answer how many units really moved. HealthPotion stacks to 5, so 3 + 9 answers 2 and
// stops at 5, while 3 - 7 answers 3 and stops at 0. A negative count moves nothing, so an increase
// cannot be turned into a decrease or the other way round.
TEST_F(ItemsTest, SlotArithmeticStaysWithinZeroAndTheStack) {
    struct Case {
        int amount;
        bool increase;
        int by;
        int answered;
        int after;
    } cases[] = {
        {3, true, 1, 1, 4},  {3, true, 9, 2, 5},   {5, true, 1, 0, 5}, {3, true, -4, 0, 3},
        {3, false, 2, 2, 1}, {3, false, 7, 3, 0},  {1, false, 1, 1, 0}, {3, false, -1, 0, 3},
    };
    for (const Case& c : cases) {
        ItemSlot slot = Slot("HealthPotion", c.amount);
        EXPECT_EQ(c.increase ? slot.IncreaseAmount(c.by) : slot.DecreaseAmount(c.by), c.answered)
            << c.amount << (c.increase ? " + " : " - ") << c.by;
        EXPECT_EQ(slot.amount, c.after) << c.amount << (c.increase ? " + " : " - ") << c.by;
    }
}

TEST_F(ItemsTest, AMissingDefinitionRaisesTheNotFoundError) {
    Item ghost = ItemOf("HealthPotion");
    // The item was made from a real definition and only its name changes afterwards. data() still
    // fails, because the name is looked up on the call.
    ghost.name = "Ghost";
    try {
        (void)ghost.data();
        FAIL() << "no error";
    } catch (const NotFoundError& e) {
        EXPECT_STREQ(e.what(), "There is no ScriptableItem with name=Ghost. Make sure that all ScriptableItems are "
                               "in the Resources folder so they are loaded properly.");
    }
    // A default item has no definition either, and reading a value through it raises the same
    // error as data().
    EXPECT_THROW((void)Item().maxStack(), NotFoundError);
}

TEST_F(ItemsTest, ASellPriceAboveTheBuyPriceIsLoweredWhenTheDefinitionLoads) {
    // HealthPotion is stored with sellPrice 50 and buyPrice 30.
    EXPECT_EQ(ScriptableItem::Find("HealthPotion")->sellPrice, 30);
    EXPECT_EQ(ItemOf("HealthPotion").sellPrice(), 30);
}

TEST_F(ItemsTest, TwoDefinitionsNamedAlikeLogOneErrorPerNameAndNothingResolves) {
    // The second definition lies in another folder, but the last part of its path is the same, and
    // that part counts as its name.
    Resources::Add("Inventory/Elsewhere/HealthPotion", std::make_shared<PotionItem>());
    // Drops the definitions already loaded, so that the next dict() reads the resources again and
    // meets the duplicate.
    ScriptableItem::ResetRunValues();
    Log::Clear();
    EXPECT_EQ(ScriptableItem::dict(), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains(
        "Resources folder contains multiple ScriptableItems with the name HealthPotion. If you are using subfolders "
        "like 'Warrior/Ring' and 'Archer/Ring', then rename them to 'Warrior/(Warrior)Ring' and "
        "'Archer/(Archer)Ring' instead.",
        LogLevel::Error));
    EXPECT_EQ(ScriptableItem::Find("Boots"), nullptr); // every lookup fails, not only the duplicate
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);         // each attempt tries again
}

class TooltipTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        auto english = std::make_shared<platform::localisation::LanguageTerms>();
        english->SetLanguage("English");
        // Item_Speed and the description term are left out on purpose: a missing term becomes
        // empty text, which is where the double spaces in the expected tooltips come from.
        for (auto [term, text] : {std::pair{"Item_HealthPotion", "Red Potion"}, {"Item_Amount", "Amount"},
                                  {"Item_Damage", "Dmg"}, {"Item_Defence", "Def"}, {"Item_Health", "HP"},
                                  {"Item_Cooldown", "CD"}})
            english->Set(term, text);
        platform::localisation::LocalizationManager::AddLanguage(english);
    }
};

TEST_F(TooltipTest, EachLevelFillsItsOwnPlaceholdersEverywhereAndCaseMatters) {
    // The description term has no translation: "". {Amount} is a term, {AMOUNT} the slot's amount.
    EXPECT_EQ(Slot("HealthPotion", 3).ToolTip(),
              "Red Potion:  +25 (Amount 3, cooldown 1.5, 30/30 Yes) 3");
    // An item alone knows no amount, so {AMOUNT} stays as written in both places, where the slot
    // above put 3.
    EXPECT_EQ(ItemOf("HealthPotion").ToolTip(),
              "Red Potion:  +25 (Amount {AMOUNT}, cooldown 1.5, 30/30 Yes) {AMOUNT}");
    // "Item_Speed" has no translation.
    EXPECT_EQ(ItemOf("Helmet").ToolTip(), "Head: Dmg 3, Def 5, HP 20,  0, CD 1, mana 4");
}

class PotionTest : public ItemsTest {};

// Every case starts from health 50, mana 40 and no skill experience, with two units in slot 3.
// HealthPotion adds 25 to reach 75 and ManaPotion adds 30 to reach 70. BoxPotion changes none of
// the watched values but still costs a unit and plays the sound.
TEST_F(PotionTest, EachTypeActsOnThePlayersRecordAndTakesOneUnit) {
    struct Case {
        const char* potion;
        const char* effect;
    } cases[] = {{"HealthPotion", "health 75"}, {"ManaPotion", "mana 70"}, {"RevivalPotion", "revival"},
                 {"SkillPotion", "skill 40"},   {"LevelPotion", "experience 3"}, {"BoxPotion", "nothing"}};
    for (const Case& c : cases) {
        Creature& creature = *player->PlayerCreature;
        creature.Health = 50;
        player->CurrentMana = 40;
        player->skillExperience = 0;
        // The flag is static and would otherwise stay set for the cases after RevivalPotion.
        PrefsKey::HaveUseRevival = false;
        const int level = player->CurrentLevel;
        const float exp = player->CurrentExp;
        AudioRecorder::Current().Clear();
        inventory->slots[3] = Slot(c.potion, 2);
        inventory->UseItem(3);
        std::string seen;
        // Every watched value that moved adds its own text, so a potion with a second, unexpected
        // effect gives a longer string and fails the comparison.
        if (creature.Health != 50) seen += "health " + std::to_string(int(creature.Health));
        if (player->CurrentMana != 40) seen += "mana " + std::to_string(int(player->CurrentMana));
        if (PrefsKey::HaveUseRevival) seen += "revival";
        if (player->skillExperience != 0) seen += "skill " + std::to_string(int(player->skillExperience));
        if (player->CurrentLevel != level || player->CurrentExp != exp)
            seen += "experience " + std::to_string(int(player->CurrentExp - exp));
        EXPECT_EQ(seen.empty() ? "nothing" : seen, c.effect) << c.potion;
        EXPECT_EQ(inventory->slots[3].amount, 1) << c.potion;
        EXPECT_EQ(AudioRecorder::Current().Count("Drink"), 1) << c.potion;
        // Puts the level and experience back, so that what LevelPotion gave does not carry over
        // into the next case.
        player->CurrentLevel = level;
        player->CurrentExp = exp;
    }
}

TEST_F(PotionTest, ThePotionActsOnThePlayersRecordWhateverObjectItIsGiven) {
    SceneObject* stranger = SceneObject::Create("Stranger");
    player->PlayerCreature->Health = 10;
    // The cast holds because HealthPotion is defined as a PotionItem. The player's creature goes
    // from 10 to 35 although the stranger is the object passed in.
    static_cast<const PotionItem&>(ItemOf("HealthPotion").data()).ApplyEffects(*stranger);
    EXPECT_FLOAT_EQ(player->PlayerCreature->Health, 35.0f);
}

TEST_F(ItemsTest, EquipmentFromTheInventoryGoesToWornSlotZero) {
    // Equal items merge up to the stack with the cue; anything else swaps.
    equipment->slots[0] = Slot("Helmet", 1);
    inventory->slots[2] = Slot("Helmet", 2);
    AudioRecorder::Current().Clear();
    // The worn stack has room for one more Helmet (1 of 2), so one unit moves and the other stays
    // in the bag.
    inventory->UseItem(2);
    EXPECT_EQ(Show(equipment->slots)[0], "Helmet 2");
    EXPECT_EQ(Show(inventory->slots)[2], "Helmet 1");
    EXPECT_EQ(AudioRecorder::Current().Count("DropEquip"), 1);

    inventory->slots[4] = Slot("Boots", 1);
    inventory->UseItem(4);
    EXPECT_EQ(Show(equipment->slots)[0], "Boots 1"); // the category is not consulted
    EXPECT_EQ(Show(inventory->slots)[4], "Helmet 2");
    // The recorder was not cleared since the merge, so this is one cue for the merge and one for
    // the swap.
    EXPECT_EQ(AudioRecorder::Current().Count("DropEquip"), 2);

    // Without worn slots the item is never usable from the inventory.
    equipment->slots.clear();
    // The definition is fetched by name and does not depend on what slot 4 holds, which is Helmet
    // since the swap.
    const auto& boots = static_cast<const EquipmentItem&>(ItemOf("Boots").data());
    EXPECT_EQ(boots.CanUse(*inventory, 4), Usability::Never);
    inventory->UseItem(4);
    EXPECT_EQ(Show(inventory->slots)[4], "Helmet 2");
    // Worn, an equipment item is never usable.
    EXPECT_EQ(boots.CanUse(*equipment, 0, Vector3::Zero()), Usability::Never);
}

} // namespace
