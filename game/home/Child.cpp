/*
 * Turns shared experience into levels, and levels into body size. Init loads the stored level and
 * experience; AddLevelExp spends experience through AddLevel, which stores each new level at once,
 * while the remaining experience is stored after the loop. Init should run first, since otherwise
 * the component's own starting values would be built on and saved over the stored ones.
 */
#include "game/home/Child.h"

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/EffectPaths.h"
#include "game/creature/core/Creature.h"
#include "game/services/spawn/SpawnManager.h"

#include <string>

ENGINE_REGISTER(Child)

void Child::Reflect(engine::TypeBuilder<Child>& t) {
    t.Field("Data", &Child::Data);
    t.Field("StartSize", &Child::StartSize);
    t.Field("MaxSize", &Child::MaxSize);
    t.Field("SizePerLevel", &Child::SizePerLevel);
    t.Field("MaxLevel", &Child::MaxLevel);
    t.Field("CurrentLevel", &Child::CurrentLevel);
    t.Field("CurrentExp", &Child::CurrentExp);
    t.Method("Init", &Child::Init);
    t.Method("AddLevelExp", &Child::AddLevelExp);
    t.Method("AddLevel", &Child::AddLevel);
    t.Method("SetBodySize", &Child::SetBodySize);
}

void Child::Init() {
    const Home::ChildData& data = engine::Require(Data.get(), "Child.Data");
    CurrentLevel = data.Level();
    CurrentExp = data.Exp();
    SetBodySize();
}

void Child::AddLevelExp(float value) {
    if (CurrentLevel >= MaxLevel) return;
    Home::ChildData& data = engine::Require(Data.get(), "Child.Data");
    CurrentExp += value;
    // With the default table, level 1, 50 experience and a gain of 300: 350 pays 100 for level 2,
    // then 200 for level 3, and the 50 left is short of 400, so 50 is stored. The pass limit
    // bounds the work of one very large gain.
    for (int pass = 0; pass < kMaxLevelUpPasses; ++pass) {
        const int index = CurrentLevel - 1;
        if (index < 0 || index >= static_cast<int>(data.LevelExp.size())) {
            engine::Log::Error("Child '" + Object().Name() + "': LevelExp of '" + data.Path() + "' has " +
                               std::to_string(data.LevelExp.size()) + " entries, none for level " +
                               std::to_string(CurrentLevel));
            // Leaving the loop rather than the method still lets the experience gained so far be
            // stored below.
            break;
        }
        const int requirement = data.LevelExp[index];
        // Written as "not reached" so that an experience that is not a number pays for nothing.
        if (requirement <= 0 || !(CurrentExp >= static_cast<float>(requirement))) break;
        CurrentExp -= static_cast<float>(requirement);
        AddLevel();
    }
    data.SetExp(CurrentExp);
}

void Child::AddLevel() {
    CurrentLevel = engine::Mathf::Clamp(CurrentLevel + 1, 1, MaxLevel);
    engine::Require(Data.get(), "Child.Data").SetLevel(CurrentLevel);
    SpawnManager::Instance->SpawnEffect(Object().Position(), std::string(EffectPaths::LevelUp));
    SetBodySize();
}

void Child::SetBodySize() {
    // With the defaults, level 1 gives 0.1 and level 11 gives 0.1 + 0.01 * 10 = 0.2, so the 0.3
    // cap is not reached.
    const float size = engine::Mathf::Clamp(StartSize + SizePerLevel * static_cast<float>(CurrentLevel - 1),
                                            StartSize, MaxSize);
    Object().SetLocalScale(engine::Vector3(size, size, size));
    // The scale must be set before this call, as the creature takes its new size from it.
    engine::Require(GetComponent<Creature>(), "Creature beside the Child").ResetSize();
}
