// The inventory and equipment containers: adding, moves, the drag-and-drop
// messages, pickups by trigger and the bonus sums.
#include "engine/audio/AudioRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/items/Interactable.h"
#include "game/core/Utils.h"
#include "tests/game/player/items/ItemsFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using primeval::testing::ItemsTest;

namespace {

using Slots = std::vector<std::string>;

// Works on the inventory, equipment and player that ItemsTest sets up. Tests arrange the slots
// directly, act through the containers' methods or through messages, and compare slots as text:
// item name and amount, or "-" for an empty slot.
class InventoryTest : public ItemsTest {
protected:
    // Every slot of the inventory empty except the given ones.
    void Fill(const std::vector<std::pair<int, ItemSlot>>& filled) {
        // Emptied first, so nothing from an earlier case in a loop stays in a slot that `filled`
        // leaves out. Worn slots are not touched.
        for (ItemSlot& s : inventory->slots) s = ItemSlot();
        for (const auto& [i, s] : filled) inventory->slots[i] = s;
    }
    Slots Bag() const { return Show(inventory->slots); }
    // Goes through the player's object by message name, as a drag does, so the name and the
    // argument's type are tested along with the handler.
    void Send(const std::string& message, const MessageArg& arg) { Player::player->SendMessage(message, arg); }
};

TEST_F(InventoryTest, TheContainersStartWithTenAndFiveSlots) {
    EXPECT_EQ(inventory->slots.size(), 10u);
    ASSERT_EQ(equipment->slots.size(), 5u);
    std::vector<std::string> categories;
    for (const EquipmentInfo& info : equipment->slotInfo) categories.push_back(info.requiredCategory);
    // The order matters: the other tests address worn slots by index, with 1 for the head, 3 for
    // the right hand and 4 for the feet.
    EXPECT_EQ(categories, (std::vector<std::string>{"LeftHand", "Head", "Chest", "RightHand", "Feet"}));
}

TEST_F(InventoryTest, AddTopsUpEqualStacksFirstThenFillsEmptySlots) {
    Fill({{2, Slot("HealthPotion", 4)}});
    // Of the 7, one tops up slot 2 from 4 to the stack limit of 5. The other 6 go to the empty
    // slots from the front: 5 in slot 0 and 1 in slot 1.
    EXPECT_TRUE(inventory->Add(ItemOf("HealthPotion"), 7));
    EXPECT_EQ(Bag(), (Slots{"HealthPotion 5", "HealthPotion 1", "HealthPotion 5", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(inventory->Count(ItemOf("HealthPotion")), 11);
    EXPECT_EQ(inventory->SlotsFree(), 7);
    // The lowest matching index is returned, not the slot that held the item first; -1 means there
    // is none.
    EXPECT_EQ(inventory->GetItemIndexByName("HealthPotion"), 0);
    EXPECT_EQ(inventory->GetItemIndexByName("ManaPotion"), -1);
}

TEST_F(InventoryTest, AFullInventoryRefusesAllButTheRoomOfAnEqualStack) {
    Fill({});
    // Boots take every slot but number 6, which leaves room for just 5 - 3 = 2 potions in the
    // whole bag.
    for (ItemSlot& s : inventory->slots) s = Slot("Boots", 1);
    inventory->slots[6] = Slot("HealthPotion", 3);
    Log::Clear();
    EXPECT_FALSE(inventory->Add(ItemOf("ManaPotion"), 1));
    EXPECT_FALSE(inventory->Add(ItemOf("HealthPotion"), 3)); // room for 2 only
    EXPECT_EQ(Bag()[6], "HealthPotion 3");                  // nothing placed
    EXPECT_TRUE(inventory->Add(ItemOf("HealthPotion"), 2));
    EXPECT_EQ(Bag()[6], "HealthPotion 5");
    // A refused Add is an ordinary result told by the return value, not an error in the log.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(inventory->SlotsFree(), 0);
}

TEST_F(InventoryTest, RemoveTakesFromEqualStacksInOrder) {
    Fill({{1, Slot("HealthPotion", 2)}, {5, Slot("HealthPotion", 4)}});
    // Slot 1 gives its 2 and is emptied, then slot 5 gives the third and keeps 3.
    EXPECT_TRUE(inventory->Remove(ItemOf("HealthPotion"), 3));
    EXPECT_EQ(Bag()[1], "-");
    EXPECT_EQ(Bag()[5], "HealthPotion 3");
    // Only 3 are left for the 9 asked. Unlike Add, which places nothing when the whole amount does
    // not fit, Remove takes what it finds and then returns false.
    EXPECT_FALSE(inventory->Remove(ItemOf("HealthPotion"), 9)); // what there was stays taken
    EXPECT_EQ(inventory->Count(ItemOf("HealthPotion")), 0);
}

// Merging comes first, even with the key held. A split needs the key and an empty target, and
// moves half rounded down: 5 becomes 3 and 2, while 1 moves nothing. With the key held over a
// different item nothing happens, not even a swap.
TEST_F(InventoryTest, TheInventoryDragMergesElseSplitsWithAKeyHeldElseSwaps) {
    struct Case {
        const char* what;
        ItemSlot from;
        ItemSlot to;
        bool shift;
        const char* fromAfter;
        const char* toAfter;
    } cases[] = {
        {"split of 5", Slot("HealthPotion", 5), ItemSlot(), true, "HealthPotion 3", "HealthPotion 2"},
        {"split of 4", Slot("HealthPotion", 4), ItemSlot(), true, "HealthPotion 2", "HealthPotion 2"},
        {"split of 1", Slot("HealthPotion", 1), ItemSlot(), true, "HealthPotion 1", "-"},
        {"split onto a stack", Slot("HealthPotion", 4), Slot("ManaPotion", 1), true, "HealthPotion 4", "ManaPotion 1"},
        {"merge onto a full stack", Slot("HealthPotion", 3), Slot("HealthPotion", 5), false, "HealthPotion 3",
         "HealthPotion 5"},
        {"merge onto room of 3", Slot("HealthPotion", 4), Slot("HealthPotion", 2), true, "HealthPotion 1",
         "HealthPotion 5"},
        {"swap", Slot("HealthPotion", 4), Slot("ManaPotion", 1), false, "ManaPotion 1", "HealthPotion 4"},
        {"swap with an empty slot", Slot("HealthPotion", 4), ItemSlot(), false, "-", "HealthPotion 4"},
    };
    for (const Case& c : cases) {
        Fill({{1, c.from}, {7, c.to}});
        auto& input = InputSystem::Current();
        // The key goes down before the step and stays down while the message is sent, because the
        // handler reads the key state at that moment.
        if (c.shift) input.KeyDown(KeyCode::RightShift);
        World().Step();
        Send("OnDragAndDrop_InventorySlot_InventorySlot", std::vector<int>{1, 7});
        if (c.shift) input.KeyUp(KeyCode::RightShift);
        // This step lets the release take effect, so the next case does not start with the key
        // held.
        World().Step();
        EXPECT_EQ(Bag()[1], c.fromAfter) << c.what;
        EXPECT_EQ(Bag()[7], c.toAfter) << c.what;
    }
    // Out-of-range and equal indices change nothing.
    Fill({{1, Slot("HealthPotion", 4)}});
    // In turn: the same slot twice, an index one past the last of the ten slots, a negative index,
    // and a list with one entry too few.
    for (const std::vector<int>& bad : {std::vector<int>{1, 1}, {1, 10}, {-1, 1}, {1}})
        Send("OnDragAndDrop_InventorySlot_InventorySlot", bad);
    EXPECT_EQ(Bag()[1], "HealthPotion 4");
}

// Drag and drop messages carry a list of source index and target index, while the clear messages
// carry one plain index. Each container reads the index belonging to its own slots: {4, 0} from
// equipment to inventory means worn slot 4 and bag slot 0.
TEST_F(InventoryTest, EachMessageOfTheContractReachesItsHandlerOnly) {
    struct Case {
        const char* message;
        MessageArg arg;
        Slots bag;  // slots 0 and 1
        Slots worn; // worn slots 1 and 4
    } cases[] = {
        {"OnDragAndDrop_InventorySlot_InventorySlot", std::vector<int>{0, 1}, {"Boots 1", "Helmet 1"}, {"-", "Boots 1"}},
        {"OnDragAndDrop_InventorySlot_EquipmentSlot", std::vector<int>{0, 1}, {"-", "Boots 1"}, {"Helmet 1", "Boots 1"}},
        {"OnDragAndDrop_EquipmentSlot_InventorySlot", std::vector<int>{4, 0}, {"Boots 1", "Boots 1"}, {"-", "Helmet 1"}},
        {"OnDragAndClear_InventorySlot", 1, {"Helmet 1", "-"}, {"-", "Boots 1"}},
        // No handler: nothing changes.
        {"OnDragAndClear_EquipmentSlot", 4, {"Helmet 1", "Boots 1"}, {"-", "Boots 1"}},
        {"OnDragAndDrop_EquipmentSlot_EquipmentSlot", std::vector<int>{4, 1}, {"Helmet 1", "Boots 1"}, {"-", "Boots 1"}},
        {"OnDragAndDrop_SkillsSlot_InventorySlot", std::vector<int>{0, 1}, {"Helmet 1", "Boots 1"}, {"-", "Boots 1"}},
        {"OnDragAndClear_SkillsSlot", 0, {"Helmet 1", "Boots 1"}, {"-", "Boots 1"}},
        {"OnDragAndDrop_InventorySlot_SkillsSlot", std::vector<int>{0, 1}, {"Helmet 1", "Boots 1"}, {"-", "Boots 1"}},
    };
    for (const Case& c : cases) {
        Fill({{0, Slot("Helmet", 1)}, {1, Slot("Boots", 1)}});
        // Fill resets only the bag, so the worn slots are put back by hand for each case.
        for (ItemSlot& s : equipment->slots) s = ItemSlot();
        equipment->slots[4] = Slot("Boots", 1);
        Log::Clear();
        Send(c.message, c.arg);
        EXPECT_EQ((Slots{Bag()[0], Bag()[1]}), c.bag) << c.message;
        const Slots worn = Show(equipment->slots);
        EXPECT_EQ((Slots{worn[1], worn[4]}), c.worn) << c.message;
        // A message without a handler has to pass silently as well; the log was cleared just
        // before sending, so only the message itself can add to it.
        EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u) << c.message;
    }
}

// The steps build on each other: each drag starts from the bag and worn slots the previous one
// left, so reordering them changes the expected values.
TEST_F(InventoryTest, WornSlotsTakeEquipmentOnlyAndTheBonusesFollowEachDrag) {
    Fill({{0, Slot("HealthPotion", 2)}, {1, Slot("Helmet", 1)}, {2, Slot("Helmet", 1)}});
    // A potion never enters a worn slot.
    Send("OnDragAndDrop_InventorySlot_EquipmentSlot", std::vector<int>{0, 1});
    EXPECT_EQ(Show(equipment->slots)[1], "-");
    // An equipment item goes in; the bonuses follow at once.
    AudioRecorder::Current().Clear();
    Send("OnDragAndDrop_InventorySlot_EquipmentSlot", std::vector<int>{1, 1});
    EXPECT_EQ(Show(equipment->slots)[1], "Helmet 1");
    EXPECT_EQ(player->DefenseBonus, 5);
    // One helmet adds 20 to the base of 100, and the creature's maximum is updated within the same
    // message, with no step in between.
    EXPECT_FLOAT_EQ(player->PlayerCreature->MaxHealth, 120.0f);
    EXPECT_EQ(AudioRecorder::Current().Count("DropEquip"), 1);
    // An equal item merges silently, up to the stack of 2.
    Send("OnDragAndDrop_InventorySlot_EquipmentSlot", std::vector<int>{2, 1});
    EXPECT_EQ(Show(equipment->slots)[1], "Helmet 2");
    EXPECT_EQ(Bag()[2], "-");
    EXPECT_EQ(player->DefenseBonus, 5); // a stack's bonus counts once
    EXPECT_EQ(AudioRecorder::Current().Count("DropEquip"), 1);
    // Worn onto a potion: no exchange (a potion cannot be worn).
    Send("OnDragAndDrop_EquipmentSlot_InventorySlot", std::vector<int>{1, 0});
    EXPECT_EQ(Show(equipment->slots)[1], "Helmet 2");
    EXPECT_EQ(Bag()[0], "HealthPotion 2");
    // Worn onto an empty slot: taken off.
    Send("OnDragAndDrop_EquipmentSlot_InventorySlot", std::vector<int>{1, 5});
    EXPECT_EQ(Show(equipment->slots)[1], "-");
    EXPECT_EQ(Bag()[5], "Helmet 2");
    EXPECT_EQ(player->DefenseBonus, 0);
    // Taking the helmet off brings the maximum back from 120 to the base, so the bonus is worked
    // out from what is worn now.
    EXPECT_FLOAT_EQ(player->PlayerCreature->MaxHealth, 100.0f);
    // Worn onto an equal inventory stack: merged into the inventory.
    equipment->slots[3] = Slot("Helmet", 1);
    // The helmet stack holds at most 2, so slot 5 is cut down to 1 to make room for the worn one.
    inventory->slots[5].amount = 1;
    Send("OnDragAndDrop_EquipmentSlot_InventorySlot", std::vector<int>{3, 5});
    EXPECT_EQ(Show(equipment->slots)[3], "-");
    EXPECT_EQ(Bag()[5], "Helmet 2");
}

// A pickup that counts its interactions.
class CountingPickup : public Component, public Interactable {
    ENGINE_TYPE(CountingPickup, Component)
public:
    int interactions = 0;
    // Answering false while the test still expects an interaction shows that the trigger goes to
    // OnInteract without asking.
    bool IsInteractable() override { return false; } // not consulted
    std::string GetInteractionText() override { return ""; }
    void OnInteract(SceneObject&) override { ++interactions; }
};
ENGINE_REGISTER(CountingPickup)

TEST_F(InventoryTest, TheTriggerSwitchesATaggedPickupsColliderOffThenInteracts) {
    for (const char* tag : {"DropItem", "Untagged"}) {
        SceneObject* pickup = SceneObject::Create("Pickup");
        pickup->SetTag(tag);
        auto* first = pickup->AddComponent<SphereCollider>();
        first->SetIsTrigger(true);
        auto* second = pickup->AddComponent<SphereCollider>();
        auto* counter = pickup->AddComponent<CountingPickup>();
        // The handler is called directly with the second collider, yet the first is the one
        // expected to go off. The collider passed in serves to find the pickup; it is not itself
        // switched off. Without the DropItem tag neither the colliders nor the counter change.
        inventory->OnTriggerEnter(*second);
        const bool tagged = std::string(tag) == "DropItem";
        EXPECT_EQ(first->Enabled(), !tagged) << tag;
        EXPECT_TRUE(second->Enabled()) << tag;
        EXPECT_EQ(counter->interactions, tagged ? 1 : 0) << tag;
    }
}

TEST_F(InventoryTest, TheRightHandIsTriedOnlyWhileThePointerIsLockedAndHeld) {
    // A worn equipment item answers Never, so in play the hand does nothing; a
    // potion put straight into the right hand shows the tries.
    equipment->slots[3] = Slot("HealthPotion", 3);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None); // the pointer starts free
    auto& input = InputSystem::Current();
    input.MouseButtonDown(0);
    World().Step();
    // A second step with the button held covers both the press frame and a held frame while the
    // pointer is free.
    World().Step();
    EXPECT_EQ(equipment->slots[3].amount, 3); // the pointer is free
    // Released and stepped before the pointer is locked, so the next press counts as a new one
    // with a press frame of its own.
    input.MouseButtonUp(0);
    World().Step();
    Cursor::SetLockState(CursorLockMode::Locked);
    input.MouseButtonDown(0);
    World().Step(); // the press frame uses it once
    World().Step(); // held, without keepUsingWhileButtonDown: no more
    EXPECT_EQ(equipment->slots[3].amount, 2);

    // Used by index, a worn item that refuses is reported.
    equipment->slots[3] = Slot("Boots", 1);
    Log::Clear();
    // A direct call passes by the pointer and button conditions, so the refusal comes from the
    // item. The expected text stops at "@", since Contains needs only a part of the message.
    equipment->UseItem(3, Vector3::Zero());
    EXPECT_TRUE(Log::Contains("UseItem rejected for: " + player->Object().Name() + " item=Boots@", LogLevel::Warning));
}

TEST_F(InventoryTest, BonesAreReplacedByTheCreaturesBonesOfTheSameName) {
    // The creature's skinned mesh gives skinBones; a worn mesh of other bones is rebound to them.
    SceneObject* hip = SceneObject::Create("Hip");
    SceneObject* own = SceneObject::Create("Skin");
    own->SetParent(&player->Object());
    hip->SetParent(&player->Object());
    own->AddComponent<SkinnedMeshRenderer>()->SetBones({Ref<SceneObject>(hip)});
    // Emptied so that Awake, called by hand here, gathers the bones from the skin set up above.
    // The skin and its hip therefore have to be under the player before that call.
    equipment->skinBones.clear();
    equipment->Awake();

    SceneObject* worn = SceneObject::Create("Cape");
    SceneObject* otherHip = SceneObject::Create("Hip");
    SceneObject* tail = SceneObject::Create("Tail");
    auto* cape = worn->AddComponent<SkinnedMeshRenderer>();
    // Bones are matched by name: otherHip gives way to the creature's hip because both are called
    // "Hip". Tail has no counterpart, so it stays and is warned about, while the hip beside it is
    // still replaced. A mesh without bones counts as replaceable.
    struct Case {
        std::vector<SceneObject*> bones;
        bool can;
        std::vector<SceneObject*> after;
        bool warned;
    } cases[] = {
        {{otherHip}, true, {hip}, false},
        {{otherHip, tail}, false, {hip, tail}, true},
        {{}, true, {}, false},
    };
    for (const Case& c : cases) {
        cape->SetBones(std::vector<Ref<SceneObject>>(c.bones.begin(), c.bones.end()));
        Log::Clear();
        // Asked before the replacement, while the mesh still has its own bones, and the answer
        // does not stop the next call: the Tail case shows what replacing does after a "no".
        EXPECT_EQ(equipment->CanReplaceAllBones(*cape), c.can);
        equipment->ReplaceAllBones(*cape);
        std::vector<SceneObject*> after;
        for (const Ref<SceneObject>& b : cape->Bones()) after.push_back(b.Get());
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(Log::Contains("Cape bone Tail not found in original player bones. Make sure to check "
                                "CanReplaceAllBones before.",
                                LogLevel::Warning),
                  c.warned);
    }
}

// Each hand is checked on its own, so children under both give two warnings, each naming its
// location and the wearer's object.
TEST_F(InventoryTest, HandLocationsWithChildrenAreReportedAtCreation) {
    struct Case {
        bool leftChild;
        bool rightChild;
        std::size_t warnings;
    } cases[] = {{false, false, 0}, {true, false, 1}, {true, true, 2}};
    for (const Case& c : cases) {
        SceneObject* left = SceneObject::Create("Left");
        SceneObject* right = SceneObject::Create("Right");
        if (c.leftChild) SceneObject::Create("Sword")->SetParent(left);
        if (c.rightChild) SceneObject::Create("Shield")->SetParent(right);
        SceneObject* o = SceneObject::Create("Wearer");
        // Kept inactive while the component is added and its locations are set, because the check
        // runs at creation and would otherwise see no locations yet.
        o->SetActive(false);
        auto* worn = o->AddComponent<PlayerEquipment>();
        // Slots 0 and 3 are the left and right hand in the default slot order, the two locations
        // this check looks at.
        worn->slotInfo[0].location = left;
        worn->slotInfo[3].location = right;
        Log::Clear();
        // Activating the object runs the delayed creation; the log was cleared just before, so the
        // warnings counted below come from it.
        o->SetActive(true);
        EXPECT_EQ(Log::Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(Log::Contains("Wearer PlayerEquipment.leftHandLocation should have no children, otherwise they "
                                "will be destroyed.",
                                LogLevel::Warning),
                  c.leftChild);
        EXPECT_EQ(Log::Contains("Wearer PlayerEquipment.rightHandLocation should have no children, otherwise they "
                                "will be destroyed.",
                                LogLevel::Warning),
                  c.rightChild);
        DestroyImmediate(o);
    }
}

} // namespace
