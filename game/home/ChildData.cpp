/*
 * Binds a child's fixed content to its asset fields and keeps its changing state in the
 * preferences store instead. Each getter reads the store and each setter writes to it, with no
 * copy held in the object, so two assets with the same ID would share one saved state.
 */
#include "game/home/ChildData.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"

#include <string>

namespace Home {

ENGINE_REGISTER_NAMED(ChildData, "Home::ChildData")

void ChildData::Reflect(engine::TypeBuilder<ChildData>& t) {
    t.Field("RequireLevel", &ChildData::RequireLevel);
    t.Field("BreedPrice", &ChildData::BreedPrice);
    t.Field("LevelExp", &ChildData::LevelExp);
}

namespace {
// The ID is appended directly, as the prefixes already end in an underscore: level and "Baby1"
// give "Home_ChildLevel_Baby1". Changing a prefix or an ID leaves earlier saved values behind
// under the old key.
std::string Key(std::string_view prefix, const std::string& id) {
    return std::string(prefix) + id;
}
} // namespace

int ChildData::Level() const {
    // The fallback is 1, not 0, because levels index the experience table at level - 1.
    return engine::Prefs::GetInt(Key(Keys::Level, ID), 1);
}
void ChildData::SetLevel(int level) {
    engine::Prefs::SetInt(Key(Keys::Level, ID), level);
}
float ChildData::Exp() const {
    return engine::Prefs::GetFloat(Key(Keys::Exp, ID), 0.0f);
}
void ChildData::SetExp(float exp) {
    engine::Prefs::SetFloat(Key(Keys::Exp, ID), exp);
}
bool ChildData::IsBought() const {
    // The store is used here with integers for flags: a missing key reads as false, and any
    // nonzero value as true.
    return engine::Prefs::GetInt(Key(Keys::Bought, ID), 0) != 0;
}
void ChildData::SetIsBought(bool) {
    engine::Prefs::SetInt(Key(Keys::Bought, ID), 1);
}
bool ChildData::IsEgg() const {
    return engine::Prefs::GetInt(Key(Keys::Egg, ID), 0) != 0;
}
void ChildData::SetIsEgg(bool egg) {
    engine::Prefs::SetInt(Key(Keys::Egg, ID), egg ? 1 : 0);
}
std::string ChildData::ChildName() const {
    return engine::Prefs::GetString(Key(Keys::Name, ID));
}
void ChildData::SetChildName(std::string_view name) {
    engine::Prefs::SetString(Key(Keys::Name, ID), name);
}

std::string ChildData::EggTime() const {
    return engine::Prefs::GetString(Key(Keys::EggTime, ID));
}
void ChildData::SetEggTime(std::string_view time) {
    engine::Prefs::SetString(Key(Keys::EggTime, ID), time);
}

} // namespace Home
