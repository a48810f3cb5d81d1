#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/SceneObject.h"
#include "game/player/skills/LevelBased.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// The definition of a skill, made in content under "Skills/" and keyed by its
// asset name. Its numbers grow with the skill's level; it decides whether a
// cast may start, plays the cast sound, applies the effect when the cast ends
// and writes the tooltip. Subclasses are the concrete effects.
//
// The definitions a run knows are those of the first player's default skills
// (PlayerSkills::defaultSkills): the dictionary is built from that list at its
// first successful read and then serves the whole run (it is kept by the
// running world, whatever scene comes next), so a definition that list lacks
// never resolves later in the run.
class ScriptableSkill : public engine::Asset {
    ENGINE_TYPE(ScriptableSkill, engine::Asset)
public:
    using Dictionary = std::unordered_map<std::string, std::shared_ptr<ScriptableSkill>>;

    std::string toolTip;
    engine::AssetRef<engine::Sprite> image;
    bool learnDefault = false;
    bool showCastBar = false;
    engine::AssetRef<ScriptableSkill> predecessor;
    int predecessorLevel = 1;
    bool requiresWeapon = false;
    LevelBasedInt requiredLevel;
    LevelBasedLong requiredSkillExperience;
    int maxLevel = 1;
    LevelBasedInt manaCosts;
    LevelBasedFloat castTime;
    LevelBasedFloat cooldown;
    LevelBasedFloat castRange;
    LevelBasedFloat releaseTime;
    engine::AssetRef<engine::AudioClip> castSound;

    // The player's record is alive and has the mana the level costs; the
    // caster is not consulted.
    virtual bool CanCast(engine::SceneObject& caster, int skillLevel);
    // Plays the cast sound once on the caster's audio source, when both exist.
    virtual void OnCastStarted(engine::SceneObject& caster);
    virtual void OnCastFinished(engine::SceneObject& caster);
    virtual void Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3& lookAt) = 0;
    // The tooltip template with this level's values put in; with the
    // requirements of that level when asked.
    virtual std::string ToolTip(int level, bool showRequirements);

    // The dictionary of the run, or null while it cannot be built (no player's
    // record or skill container in the scene: nothing is cached then; duplicate
    // names: their errors are logged on every such read).
    static const Dictionary* dict();
    // The definition of that name; NotFoundError (NotFoundMessage) when none.
    static ScriptableSkill& Get(std::string_view name);
    static std::string NotFoundMessage(std::string_view name);

    static void Reflect(engine::TypeBuilder<ScriptableSkill>& t);

protected:
    // A definition whose effect template is missing logs this and has no effect.
    void WarnMissing(std::string_view what) const;
};
