#pragma once

// A game scene with the world feedback, the game hub and the player's creature
// carrying its skills (tests/content/game/skills/Player.json): the bolt, the
// shield, the haste buff, the freeze, the passive toughness (after the bolt at
// level 3), a charged bolt (cast time 2 s) and the ice arrows, in that order.

#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/player/skills/PlayerSkills.h"
#include "game/player/skills/Skillbar.h"
#include "tests/game/player/PlayerSceneTest.h"

#include <string>
#include <string_view>
#include <vector>

namespace primeval::testing {

class SkillSceneTest : public PlayerSceneTest {
protected:
    enum Record { Bolt, Shield, Haste, Freeze, Toughness, Charge, IceArrows, kRecords };

    // A started game scene with the skilled player.
    void SetUp() override {
        PlayerSceneTest::SetUp();
        BuildScene("GameScene", Hub::Game);
        engine::SceneObject* o =
            engine::Instantiate(*engine::Resources::Load<engine::Template>("skills/Player"));
        player = o->GetComponent<Player>();
        skills = o->GetComponent<PlayerSkills>();
        bar = o->GetComponent<Skillbar>();
        player->recoveryPerTick = 0; // mana moves only by the skills
        World().Step();
        ClearFeedback();
    }

    // The scene's root objects of that name (copies of templates are "Name(Clone)").
    static std::vector<engine::SceneObject*> Roots(std::string_view name) {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* o : engine::SceneManager::GetActiveScene().RootObjects())
            if (o->Name() == name && !o->IsDestroying()) out.push_back(o);
        return out;
    }
    // The objects of that name anywhere below `parent`.
    static std::vector<engine::SceneObject*> Below(const engine::SceneObject& parent, std::string_view name) {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* child : parent.Children()) {
            if (child->Name() == name && !child->IsDestroying()) out.push_back(child);
            for (engine::SceneObject* deeper : Below(*child, name)) out.push_back(deeper);
        }
        return out;
    }

    Skill& Record(int index) { return skills->skills.at(index); }
    engine::SceneObject& PlayerObject() { return player->Object(); }

    Player* player = nullptr;
    PlayerSkills* skills = nullptr;
    Skillbar* bar = nullptr;
};

} // namespace primeval::testing
