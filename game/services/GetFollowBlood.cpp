#include "game/services/GetFollowBlood.h"

#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

ENGINE_REGISTER(GetFollowBlood)

void GetFollowBlood::Reflect(engine::TypeBuilder<GetFollowBlood>& t) {
    t.Method("Show", &GetFollowBlood::Show);
    t.Method("Hide", &GetFollowBlood::Hide);
}

void GetFollowBlood::Show() {
    SeamLog::Record("GetFollowBlood.Show", Object().Name());
}
void GetFollowBlood::Hide() {
    SeamLog::Record("GetFollowBlood.Hide", Object().Name());
}
void GetFollowBlood::SetBloodProgress(float Percent) {
    SeamLog::Record("GetFollowBlood.SetBloodProgress", engine::FormatFloat(Percent));
}
void GetFollowBlood::Dead() {
    SeamLog::Record("GetFollowBlood.Dead", Object().Name());
}
