#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SkillEvent.h"
#include "game/player/skills/Buff.h"
#include "game/player/skills/ScriptableSkill.h"
#include "game/player/skills/Skill.h"

#include <string>
#include <vector>

// A creature's skill container: one record per skill it can have (in the
// order of `defaultSkills`), its active buffs and its cast state.
//
// A cast runs its cast time, then the effect (Apply), then the cooldown; the
// mana is tested by the callers (Skill::CanCast) and paid when the effect has
// been applied. A new cast replaces the one running: the earlier skill's
// effect never happens and nothing is paid for it. Buffs end by themselves.
class Skills : public engine::Component {
    ENGINE_TYPE(Skills, engine::Component)
public:
    std::vector<engine::AssetRef<ScriptableSkill>> defaultSkills;
    std::vector<Skill> skills;
    std::vector<Buff> buffs;
    engine::Ref<engine::SceneObject> effectMount;
    SkillEvent onSkillCastStarted;
    SkillEvent onSkillCastFinished;
    // The record being cast, -1 for none.
    int current = -1;

    // Creation: the records.
    void Awake() override;
    // The end of the running cast, then the ended buffs.
    void Update() override;

    // One new record per default skill, in order.
    void LoadSkills();
    // Starts casting record `skillIndex` (not testing whether it may).
    void StartCast(int skillIndex);
    // Applies record `skillIndex`, pays its mana (not below 0) and starts its cooldown.
    void FinishCast(int skillIndex);
    // Removes every buff whose time has run out.
    void CleanupBuffs();
    // The first record (buff) of that name, else -1.
    int GetSkillIndexByName(const std::string& skillName) const;
    int GetBuffIndexByName(const std::string& buffName) const;
    // Replaces the buff of the same name in place, else appends it.
    void AddOrRefreshBuff(const Buff& buff);

    // Bonuses of the container (none, and no caller asks).
    int GetHealthBonus(int baseHealth) const;
    float GetHealthRecoveryBonus() const;
    int GetManaBonus(int baseMana) const;
    float GetManaRecoveryBonus() const;
    int GetDamageBonus() const;
    int GetDefenseBonus() const;

    // Where the container's caster looks.
    virtual engine::Vector3 GetLookAt() = 0;

    static void Reflect(engine::TypeBuilder<Skills>& t);

private:
    bool IsRecord(int skillIndex, const char* operation) const;
};
