/*
 * Drives a creature's casts and buffs from per-frame updates. StartCast marks a record as
 * `current` and sets its end time; Update notices when that time has run out, calls FinishCast and
 * returns to idle, then drops ended buffs. FinishCast charges the Player instance, whichever
 * creature holds the container.
 */
#include "game/player/skills/Skills.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/Player.h"

#include <algorithm>

ENGINE_REGISTER(Skills)

void Skills::Reflect(engine::TypeBuilder<Skills>& t) {
    t.Field("defaultSkills", &Skills::defaultSkills);
    t.Field("effectMount", &Skills::effectMount);
    t.Field("current", &Skills::current);
}

void Skills::Awake() {
    LoadSkills();
}

// Keeps record i matched to default skill i, which is why a gap still gets a record. Clearing the
// vector invalidates pointers and references to earlier records, including those passed to the
// cast events.
void Skills::LoadSkills() {
    skills.clear();
    for (const auto& definition : defaultSkills) {
        if (definition)
            skills.emplace_back(*definition);
        else
            skills.emplace_back(); // a gap in the list: a record that names nothing
    }
}

bool Skills::IsRecord(int skillIndex, const char* operation) const {
    if (skillIndex >= 0 && skillIndex < static_cast<int>(skills.size())) return true;
    engine::Log::Error(std::string("Skills.") + operation + ": there is no skill record " +
                       std::to_string(skillIndex) + " (the container has " + std::to_string(skills.size()) +
                       "); nothing changes");
    return false;
}

void Skills::Update() {
    // `current` is checked against the size too, since the public `skills` list can be replaced
    // during a cast. The time test is for exactly zero, not for zero or less.
    if (current != -1 && current < static_cast<int>(skills.size()) &&
        skills[current].CastTimeRemaining() == 0.0f) {
        // The cast state returns to idle also when the effect fails (its error
        // ends this frame's step), so a broken record is not finished again every frame.
        struct Idle {
            // Holds a reference to the member, so the destructor resets the container's own state
            // on a normal return as well as on an exception.
            int& current;
            ~Idle() { current = -1; }
        } idle{current};
        FinishCast(current);
    }
    CleanupBuffs();
}

void Skills::StartCast(int skillIndex) {
    if (!IsRecord(skillIndex, "StartCast")) return;
    current = skillIndex;
    Skill& skill = skills[skillIndex];
    // At game time 50 with a cast time of 2, the cast ends at 52. The end time is set before the
    // callbacks, so they see a cast already running.
    skill.castTimeEnd = engine::Time::GameTime() + skill.castTime();
    skill.data().OnCastStarted(Object());
    onSkillCastStarted.Invoke(&skill);
}

void Skills::FinishCast(int skillIndex) {
    if (!IsRecord(skillIndex, "FinishCast")) return;
    Skill& skill = skills[skillIndex];
    // The aim is read before the effect runs, so whatever Apply moves does not alter it. If Apply
    // throws, neither mana nor cooldown is touched.
    const engine::Vector3 lookAt = GetLookAt();
    skill.Apply(Object(), lookAt);
    skill.data().OnCastFinished(Object());
    onSkillCastFinished.Invoke(&skill);
    // The cost is paid when the cast ends; mana tested when it started may
    // since have dropped, and it never goes below 0.
    Player& player = engine::Require(Player::Instance.Get(), "Player.Instance (the player's record)");
    const float cost = static_cast<float>(skill.manaCosts());
    // With a cost of 30 and 20 mana left, 20 is taken; with mana at or below 0, nothing is.
    player.AddMana(-std::min(cost, std::max(player.CurrentMana, 0.0f)));
    // The bonus shortens the wait: at time 100, a cooldown of 8 and a bonus of 3 give 105. A bonus
    // above the cooldown gives an end already past.
    skill.cooldownEnd =
        engine::Time::GameTime() + skill.cooldown() - static_cast<float>(player.CooldownBonus);
}

void Skills::CleanupBuffs() {
    std::erase_if(buffs, [](const Buff& buff) { return buff.BuffTimeRemaining() == 0.0f; });
}

int Skills::GetSkillIndexByName(const std::string& skillName) const {
    for (std::size_t i = 0; i < skills.size(); ++i)
        if (skills[i].name == skillName) return static_cast<int>(i);
    return -1;
}

int Skills::GetBuffIndexByName(const std::string& buffName) const {
    for (std::size_t i = 0; i < buffs.size(); ++i)
        if (buffs[i].name == buffName) return static_cast<int>(i);
    return -1;
}

// Keeps one buff per name as long as buffs are added through here; a refresh takes over the new
// buff's values whole, not just its time.
void Skills::AddOrRefreshBuff(const Buff& buff) {
    const int index = GetBuffIndexByName(buff.name);
    if (index >= 0)
        buffs[index] = buff;
    else
        buffs.push_back(buff);
}

int Skills::GetHealthBonus(int) const {
    return 0;
}
float Skills::GetHealthRecoveryBonus() const {
    return 0.0f;
}
int Skills::GetManaBonus(int) const {
    return 0;
}
float Skills::GetManaRecoveryBonus() const {
    return 0.0f;
}
int Skills::GetDamageBonus() const {
    return 0;
}
int Skills::GetDefenseBonus() const {
    return 0;
}
