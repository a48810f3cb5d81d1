/*
 * Start hands the element to the map reached through the main scene hub, which reads its icon and
 * position at that moment; if the hub or its map is absent, no icon is made and nothing retries.
 */
#include "game/ui/game/map/MiniMapElement.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/ui/game/UIMainScene.h"
#include "game/ui/game/map/TeleportMiniMapClickEvent.h"

ENGINE_REGISTER(MiniMapElement)

void MiniMapElement::Reflect(engine::TypeBuilder<MiniMapElement>& t) {
    t.Field("Icon", &MiniMapElement::Icon);
    t.Field("CurrentTrans", &MiniMapElement::CurrentTrans);
}

void MiniMapElement::Start() {
    CurrentTrans = Object();
    UIMainScene* hub = UIMainScene::Instance.Get();
    if (TeleportMiniMapClickEvent* map = hub ? hub->miniMapClick.Get() : nullptr) map->AddIcon(*this);
}
