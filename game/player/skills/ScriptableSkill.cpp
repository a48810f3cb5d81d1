/*
 * Holds the shared behaviour of skill definitions: finding them by name, the basic cast check, the
 * cast sound and the tooltip. Get goes through dict, which builds the name table from the player
 * container's default skills on first success and keeps it in the current world. Casting and
 * tooltip methods take the level as an argument, since a definition is shared and stores no level
 * of its own.
 */
#include "game/player/skills/ScriptableSkill.h"

#include "engine/World.h"
#include "engine/WorldSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "game/core/Utils.h"
#include "game/player/Player.h"
#include "game/player/skills/PlayerSkills.h"

#include <vector>

ENGINE_REGISTER(ScriptableSkill)

namespace {
// The run's dictionary, kept by the world (so it goes with the run's assets).
class SkillCache : public engine::WorldSystem {
public:
    std::unique_ptr<ScriptableSkill::Dictionary> dictionary;
};
// Returns a reference to the world's own pointer, so dict fills the cache by assigning through it.
// A different current world has its own, initially empty, cache.
std::unique_ptr<ScriptableSkill::Dictionary>& Cache() {
    return engine::World::Current().System<SkillCache>().dictionary;
}
} // namespace

void ScriptableSkill::Reflect(engine::TypeBuilder<ScriptableSkill>& t) {
    // The skill's name is not among the fields: lookups and tooltips use the asset's Name().
    t.Field("toolTip", &ScriptableSkill::toolTip);
    t.Field("image", &ScriptableSkill::image);
    t.Field("learnDefault", &ScriptableSkill::learnDefault);
    t.Field("showCastBar", &ScriptableSkill::showCastBar);
    t.Field("predecessor", &ScriptableSkill::predecessor);
    t.Field("predecessorLevel", &ScriptableSkill::predecessorLevel);
    t.Field("requiresWeapon", &ScriptableSkill::requiresWeapon);
    t.Field("requiredLevel", &ScriptableSkill::requiredLevel);
    t.Field("requiredSkillExperience", &ScriptableSkill::requiredSkillExperience);
    t.Field("maxLevel", &ScriptableSkill::maxLevel);
    t.Field("manaCosts", &ScriptableSkill::manaCosts);
    t.Field("castTime", &ScriptableSkill::castTime);
    t.Field("cooldown", &ScriptableSkill::cooldown);
    t.Field("castRange", &ScriptableSkill::castRange);
    t.Field("releaseTime", &ScriptableSkill::releaseTime);
    t.Field("castSound", &ScriptableSkill::castSound);
}

// ---------------------------------------------------------------- the dictionary

std::string ScriptableSkill::NotFoundMessage(std::string_view name) {
    return "There is no ScriptableSkill with name=" + std::string(name) +
           ". Make sure that all ScriptableSkills are in the Resources folder so they are loaded properly.";
}

const ScriptableSkill::Dictionary* ScriptableSkill::dict() {
    std::unique_ptr<Dictionary>& cache = Cache();
    if (cache) return cache.get();
    // Outside a scene with the player's record and skill container (the
    // preparation and start scenes) there is no list to build from: nothing is
    // cached, so a later read in a scene with a player builds the dictionary.
    Player* record = Player::Instance.Get();
    // A missing record and a record without a container both end in the null return below.
    PlayerSkills* container = record ? record->GetComponent<PlayerSkills>() : nullptr;
    if (!container) return nullptr;

    std::vector<std::shared_ptr<ScriptableSkill>> list;
    for (std::size_t i = 0; i < container->defaultSkills.size(); ++i) {
        // An empty slot is logged and left out, so the code below can call Name() on each entry
        // without a null check. One bad slot does not cost the player the other skills.
        if (container->defaultSkills[i])
            list.push_back(container->defaultSkills[i]);
        else
            engine::Log::Error("PlayerSkills: defaultSkills[" + std::to_string(i) +
                               "] is none and is left out");
    }
    // Duplicates must be caught before the table is filled, because emplace keeps the first entry
    // of a name and silently drops later ones. One repeated name refuses the whole dictionary, and
    // the same definition listed twice counts as a repeat.
    const auto duplicates = Extensions::FindDuplicates(list, [](const auto& s) { return s->Name(); });
    if (!duplicates.empty()) {
        for (const std::string& name : duplicates)
            engine::Log::Error(
                "Resources folder contains multiple ScriptableSkills with the name " + name +
                ". If you are using subfolders like 'Warrior/NormalAttack' and "
                "'Archer/NormalAttack', then rename them to 'Warrior/(Warrior)NormalAttack' and "
                "'Archer/(Archer)NormalAttack' instead.");
        return nullptr;
    }
    auto built = std::make_unique<Dictionary>();
    for (const auto& skill : list) built->emplace(skill->Name(), skill);
    // Cached only once complete, so a failed build leaves nothing behind. An empty list also
    // counts as success: its empty dictionary is kept, and later reads do not build again even if
    // the list has since grown.
    cache = std::move(built);
    return cache.get();
}

ScriptableSkill& ScriptableSkill::Get(std::string_view name) {
    // A dictionary that cannot be built and a name it lacks end in the same error. The returned
    // reference points at a definition the dictionary shares ownership of, and null entries were
    // left out when it was built.
    if (const Dictionary* d = dict()) {
        const auto it = d->find(std::string(name));
        if (it != d->end()) return *it->second;
    }
    throw engine::NotFoundError(NotFoundMessage(name));
}

// ---------------------------------------------------------------- casting

bool ScriptableSkill::CanCast(engine::SceneObject&, int skillLevel) {
    const Player& player = engine::Require(Player::Instance.Get(), "Player.Instance (the player's record)");
    // Having exactly the cost is enough: with a base of 10 and a bonus of 5, level 3 needs 20
    // mana. This only tests the mana and does not spend it. Cooldown and cast time are not looked
    // at here; Skill::CanCast checks them first.
    return player.Health > 0.0f && player.CurrentMana >= static_cast<float>(manaCosts.Get(skillLevel));
}

void ScriptableSkill::OnCastStarted(engine::SceneObject& caster) {
    engine::AudioSource* source = caster.GetComponent<engine::AudioSource>();
    // A caster without an audio source, or a skill without a sound, starts its cast silently.
    if (source && castSound) source->PlayOneShot(castSound);
}

// Does nothing by default, so a subclass overrides it only when the end of a cast needs extra
// work.
void ScriptableSkill::OnCastFinished(engine::SceneObject&) {}

void ScriptableSkill::WarnMissing(std::string_view what) const {
    engine::Log::Warning(Name() + ": missing " + std::string(what));
}

// ---------------------------------------------------------------- tooltip

std::string ScriptableSkill::ToolTip(int level, bool showRequirements) {
    // Works on a copy, so the template keeps its placeholders for the next level shown. A
    // placeholder the template does not use changes nothing.
    std::string tip = toolTip;
    tip = Extensions::ReplaceAll(std::move(tip), "{NAME}", Name());
    tip = Extensions::ReplaceAll(std::move(tip), "{LEVEL}", engine::FormatInt(level));
    // Times are computed for the level before they are formatted. A negative bonus shortens them:
    // a base of 2 seconds with a bonus of -0.5 gives 1 second at level 3.
    tip = Extensions::ReplaceAll(std::move(tip), "{CASTTIME}",
                                 RPGTool::Utils::PrettySeconds(castTime.Get(level)));
    tip = Extensions::ReplaceAll(std::move(tip), "{COOLDOWN}",
                                 RPGTool::Utils::PrettySeconds(cooldown.Get(level)));
    tip = Extensions::ReplaceAll(std::move(tip), "{CASTRANGE}", engine::FormatFloat(castRange.Get(level)));
    tip = Extensions::ReplaceAll(std::move(tip), "{MANACOSTS}", engine::FormatInt(manaCosts.Get(level)));
    if (showRequirements) {
        // These are the requirements of the given level itself, whereas the block Skill::ToolTip
        // appends shows those of the level after it.
        tip +=
            "\n<b><i>Required Level: " + engine::FormatInt(requiredLevel.Get(level)) +
            "</i></b>\n<b><i>Required Skill Exp: " + engine::FormatInt(requiredSkillExperience.Get(level)) +
            "</i></b>\n";
        // The predecessor's level is one fixed number and does not grow with the level being
        // shown.
        if (predecessor)
            tip += "<b><i>Required Skill: " + predecessor->Name() + " Lv. " +
                   engine::FormatInt(predecessorLevel) + " </i></b>\n";
    }
    return tip;
}
