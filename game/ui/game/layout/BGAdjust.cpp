/*
 * Start divides the screen's width-to-height ratio by the reference one and scales all three axes
 * of the background by the result: 800 by 480 gives 1.667 and a 1920 by 1080 screen 1.778, so
 * StartScale is multiplied by about 1.067.
 */
#include "game/ui/game/layout/BGAdjust.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"

ENGINE_REGISTER(BGAdjust)

void BGAdjust::Reflect(engine::TypeBuilder<BGAdjust>& t) {
    t.Field("width", &BGAdjust::width);
    t.Field("height", &BGAdjust::height);
    t.Field("rate1", &BGAdjust::rate1);
    t.Field("rate2", &BGAdjust::rate2);
    t.Field("IsSetBg", &BGAdjust::IsSetBg);
    t.Field("BgTrans", &BGAdjust::BgTrans);
    t.Field("StartScale", &BGAdjust::StartScale);
}

void BGAdjust::Start() {
    rate1 = width / height;
    rate2 = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (IsSetBg) BgTrans->SetLocalScale(StartScale * rate2 / rate1);
}
