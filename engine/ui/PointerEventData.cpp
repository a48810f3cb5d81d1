#include "engine/ui/PointerEventData.h"

#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

namespace {
// A hit keeps its raycaster as a plain pointer: it is used only while that raycaster is still live.
Camera* CameraOf(const RaycastResult& hit) {
    if (!hit.IsValid()) return nullptr;
    const auto& live = UISystem::Get().Raycasters();
    if (std::find(live.begin(), live.end(), hit.module) == live.end()) return nullptr;
    return hit.module->EventCamera();
}
} // namespace

Camera* PointerEventData::EnterEventCamera() const {
    return CameraOf(pointerCurrentRaycast);
}

Camera* PointerEventData::PressEventCamera() const {
    return CameraOf(pointerPressRaycast);
}

} // namespace engine
