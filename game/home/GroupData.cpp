/*
 * Makes the building category loadable as a data asset by registering its namespaced type name and
 * tying text keys to its fields.
 */
#include "game/home/GroupData.h"

#include "engine/scene/TypeRegistration.h"

namespace Home {

ENGINE_REGISTER_NAMED(GroupData, "Home::GroupData")

void GroupData::Reflect(engine::TypeBuilder<GroupData>& t) {
    t.Field("max_number", &GroupData::max_number);
    t.Field("group_id", &GroupData::group_id);
    t.Field("title", &GroupData::title);
    t.Field("icon", &GroupData::icon);
}

} // namespace Home
