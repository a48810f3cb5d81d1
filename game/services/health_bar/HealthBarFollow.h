#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/progress_bar/CameraFinder.h"

// One overhead health bar: it follows its creature on the screen (or in the
// world on a world-space canvas), fills by the health fraction it is given and
// fades with the creature's distance from the player's creature, out of sight
// at 80 units. A creature behind the camera shows no bar. A canvas without a
// scaler places the bar by its scale factor.
class HealthBarFollow : public engine::Component {
    ENGINE_TYPE(HealthBarFollow, engine::Component)
public:
    static constexpr const char* kNoCanvas = "This object should be placed under a canvas";
    static constexpr const char* kNoCamera = "Render Camera must be set for the follow script to work.";
    // Distance from the player's creature at which the bar has faded out.
    static constexpr float kFadeDistance = 80.0f;

    engine::Ref<engine::SceneObject> followObject;
    engine::Vector3 offset;
    engine::Vector3 rotation; // not used
    platform::progress_bar::CameraFinder worldCamera;
    bool lookAtCamera = true;
    bool updateLookupReference = false;
    bool enableBasedScaling = false;
    float nearestDistance = 10.0f;
    float farthestDistance = 30.0f;
    float minScale = 0.4f;
    float maxScale = 1.0f;
    engine::Vector2 initialScale{1.0f, 1.0f};
    engine::Ref<engine::Camera> renderCamera; // not used
    engine::Ref<engine::Camera> cameraReference;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> rectTransform; // the canvas's
    engine::Ref<engine::SceneObject> PlayerTrans;
    engine::Color ColorSet = engine::Color::White();
    engine::Ref<engine::Image> BloodImage; // the fill
    engine::Ref<engine::Image> Blood;      // the frame

    void OnEnable() override;
    void Update() override;

    void SetProgress(float p);
    void Hide();
    void Show();
    // Lets go of the creature and destroys the bar.
    void Destroy();

    static void Reflect(engine::TypeBuilder<HealthBarFollow>& t);

private:
    bool ImagesEnabled() const;
    void ScreenUpdate();
    // The anchored position of a screen point, by the canvas's scaler.
    engine::Vector2 CanvasPoint(const engine::Vector3& screen) const;

    // The images were blanked for a creature behind the camera.
    bool hiddenBehindCamera_ = false;
};
