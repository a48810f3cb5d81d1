// The creature remembered per entry of the manager's creature list must always be
// the one a fresh search of the entry's object finds, whatever happened to the
// list, the objects or their creatures since the last scan.
#include "engine/scene/Objects.h"
#include "tests/game/creature/core/AIFixture.h"

#include <string>

using namespace engine;
using primeval::testing::AITest;

namespace {

class ListedCreaturesTest : public AITest {
protected:
    // Every entry of the list, as remembered and as found afresh, agree.
    void ExpectAgree(const std::string& step) {
        const auto& list = manager->creaturesList;
        for (std::size_t i = 0; i < list.size(); ++i) {
            SceneObject* o = list[i].Get();
            Creature* fresh = o ? o->GetComponent<Creature>() : nullptr;
            EXPECT_EQ(manager->listedCreatures.At(i, list[i]), fresh) << step << ", entry " << i;
        }
    }
};

TEST_F(ListedCreaturesTest, AgreesWithAFreshSearchThroughChangesOfTheListAndItsObjects) {
    Creature* a = Spawn("A", Vector3(0, 0, 0));
    Creature* b = Spawn("B", Vector3(5, 0, 0));
    Creature* c = Spawn("C", Vector3(10, 0, 0));
    auto& list = manager->creaturesList;
    ASSERT_EQ(list.size(), 3u);

    struct Step {
        const char* name;
        void (*change)(std::vector<Ref<SceneObject>>& list, Creature* a, Creature* b, Creature* c);
    };
    const Step steps[] = {
        {"as enabled", [](auto&, Creature*, Creature*, Creature*) {}},
        {"two entries swapped", [](auto& l, Creature*, Creature*, Creature*) { std::swap(l[0], l[2]); }},
        {"an entry removed, the later ones move up",
         [](auto& l, Creature*, Creature*, Creature*) { l.erase(l.begin()); }},
        {"an object listed twice", [](auto& l, Creature* a, Creature*, Creature*) { l.emplace_back(&a->Object()); }},
        {"a plain object put in a creature's place",
         [](auto& l, Creature*, Creature*, Creature*) { l[1] = SceneObject::Create("Rock"); }},
        {"a listed object destroyed",
         [](auto&, Creature*, Creature* b, Creature*) { DestroyImmediate(&b->Object()); }},
        {"a new creature in the destroyed one's place (its slot may be reused)",
         [](auto& l, Creature*, Creature*, Creature*) {
             SceneObject* o = Instantiate(*Resources::Load<Template>("Dinos/Beast"), Vector3(0, 0, 20),
                                          Quaternion::Identity());
             l[0] = o;
         }},
        {"a creature taken off its object, which stays listed",
         [](auto&, Creature* a, Creature*, Creature*) { DestroyImmediate(a); }},
        {"the list cleared and filled again in another order",
         [](auto& l, Creature*, Creature*, Creature* c) {
             auto kept = l;
             l.clear();
             l.emplace_back(&c->Object());
             for (auto it = kept.rbegin(); it != kept.rend(); ++it) l.push_back(*it);
         }},
    };
    ExpectAgree("before any change");
    for (const Step& s : steps) {
        s.change(list, a, b, c);
        ExpectAgree(s.name);
        ExpectAgree(std::string(s.name) + ", asked again");
    }
}

// A scan over the list after a creature in it was replaced at the same place finds
// the new one and never the old.
TEST_F(ListedCreaturesTest, EnemyScanSeesTheCreatureNowInAnEntrysPlace) {
    Creature* self = Spawn("Self", Vector3::Zero());
    Creature* first = Spawn("First", Vector3(10, 0, 0));
    self->Herbivorous = true;
    self->posTGT = Vector3(1, 1, 1);
    self->loop = 0;
    first->Herbivorous = false;
    first->behavior = "Hunt";
    ASSERT_TRUE(self->FindEnemy());
    EXPECT_EQ(self->objTGT.Get(), &first->Object());

    // The hunter goes; a new one stands where its entry was.
    auto& list = manager->creaturesList;
    const std::size_t place = 1;
    ASSERT_EQ(list[place].Get(), &first->Object());
    DestroyImmediate(&first->Object());
    Creature* second = Spawn("Second", Vector3(0, 0, 15));
    list[place] = list.back();
    list.pop_back();
    second->Herbivorous = false;
    second->behavior = "ToHunt";
    self->behavior = "ToPath";
    self->objTGT.Reset();
    ASSERT_TRUE(self->FindEnemy());
    EXPECT_EQ(self->objTGT.Get(), &second->Object());
}

} // namespace
