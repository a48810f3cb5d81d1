/*
 * Keeps a health bar over its creature. Each Update finds the canvas and camera if needed, sets
 * the fade from the player's distance, and then places the bar, directly on a world-space canvas
 * or through ScreenUpdate and CanvasPoint otherwise. ColorSet carries the current fade between
 * these steps, so the fade must come before placement.
 */
#include "game/services/health_bar/HealthBarFollow.h"

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "game/player/Player.h"

ENGINE_REGISTER(HealthBarFollow)

void HealthBarFollow::Reflect(engine::TypeBuilder<HealthBarFollow>& t) {
    t.Field("followObject", &HealthBarFollow::followObject);
    t.Field("offset", &HealthBarFollow::offset);
    t.Field("rotation", &HealthBarFollow::rotation);
    t.Field("worldCamera", &HealthBarFollow::worldCamera);
    t.Field("lookAtCamera", &HealthBarFollow::lookAtCamera);
    t.Field("updateLookupReference", &HealthBarFollow::updateLookupReference);
    t.Field("enableBasedScaling", &HealthBarFollow::enableBasedScaling);
    t.Field("nearestDistance", &HealthBarFollow::nearestDistance);
    t.Field("farthestDistance", &HealthBarFollow::farthestDistance);
    t.Field("minScale", &HealthBarFollow::minScale);
    t.Field("maxScale", &HealthBarFollow::maxScale);
    t.Field("initialScale", &HealthBarFollow::initialScale);
    t.Field("renderCamera", &HealthBarFollow::renderCamera);
    t.Field("cameraReference", &HealthBarFollow::cameraReference);
    t.Field("canvas", &HealthBarFollow::canvas);
    t.Field("canvasScaler", &HealthBarFollow::canvasScaler);
    t.Field("rectTransform", &HealthBarFollow::rectTransform);
    t.Field("PlayerTrans", &HealthBarFollow::PlayerTrans);
    t.Field("ColorSet", &HealthBarFollow::ColorSet);
    t.Field("BloodImage", &HealthBarFollow::BloodImage);
    t.Field("Blood", &HealthBarFollow::Blood);
}

// An object already assigned is kept. While PlayerTrans is empty, Update skips both the fade and
// the distance cutoff.
void HealthBarFollow::OnEnable() {
    if (!PlayerTrans) PlayerTrans = Player::player;
}

// Requires both images to exist and be enabled, so the colour writes guarded by this need no null
// tests of their own.
bool HealthBarFollow::ImagesEnabled() const {
    return Blood && BloodImage && Blood->Enabled() && BloodImage->Enabled();
}

void HealthBarFollow::Update() {
    if (!followObject) return;
    // The search starts at the parent and repeats each frame until a canvas is found, logging the
    // error each time it fails.
    if (!canvas) {
        engine::SceneObject* parent = Object().Parent();
        canvas = parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr;
        if (canvas) {
            rectTransform = canvas->GetComponent<engine::RectTransform>();
            canvasScaler = canvas->GetComponent<engine::CanvasScaler>();
        } else {
            engine::Log::Error(kNoCanvas);
        }
    }
    // The camera found is kept for later frames unless updateLookupReference asks for a new search
    // every frame.
    if (!cameraReference || updateLookupReference) cameraReference = worldCamera.Find();

    if (PlayerTrans) {
        const float d = engine::Vector3::Distance(PlayerTrans->Position(), followObject->Position());
        // At 20 units the alpha is (80 - 20) / 80 = 0.75, and at exactly 80 it reaches 0.
        ColorSet.a = d > kFadeDistance ? 0.0f : (kFadeDistance - d) / kFadeDistance;
        if (ImagesEnabled()) {
            Blood->SetColor(ColorSet);
            BloodImage->SetColor(ColorSet);
        }
        // This return must follow the colour writes: otherwise a bar that crosses the limit would
        // stay on screen with its last visible alpha.
        if (d >= kFadeDistance) return; // out of sight: it stays where it was
    }
    if (!canvas) return; // nowhere to place it
    if (canvas->GetRenderMode() == engine::Canvas::RenderMode::WorldSpace) {
        Object().SetPosition(followObject->Position() + offset);
        if (cameraReference) Object().LookAt(cameraReference->Object().Position());
        return;
    }
    ScreenUpdate();
}

// Places the bar for a canvas that is not in world space. Depth is checked first, then scale is
// set, then position, because CanvasPoint may read the new scale.
void HealthBarFollow::ScreenUpdate() {
    if (!cameraReference) {
        engine::Log::Error(kNoCamera);
        return;
    }
    const engine::Vector3 p = cameraReference->WorldToScreenPoint(followObject->Position());
    // Behind the camera the creature would project mirrored: the bar shows nothing there. The
    // fade gives the images their colour every frame, so they are blanked every frame behind.
    if (p.z < 0.0f) {
        if (ImagesEnabled()) {
            // Blanking uses a copy so that ColorSet keeps the alpha needed when the creature comes
            // back into view.
            engine::Color hidden = ColorSet;
            hidden.a = 0.0f;
            Blood->SetColor(hidden);
            BloodImage->SetColor(hidden);
            hiddenBehindCamera_ = true;
        }
        return;
    }
    // Without a player, Update never writes the images' colour, so the blanked alpha would remain.
    // If the images are disabled, the flag stays set and the restore waits until they are enabled.
    if (hiddenBehindCamera_ && ImagesEnabled()) {
        Blood->SetColor(ColorSet);
        BloodImage->SetColor(ColorSet);
        hiddenBehindCamera_ = false;
    }

    if (enableBasedScaling) {
        const float e =
            engine::Vector3::Distance(followObject->Position(), cameraReference->Object().Position());
        // With the defaults, a camera 20 units away gives 0.4 + (30 - 20) / (30 - 10) * (1 - 0.4)
        // = 0.7. If both distances are equal, the first two cases cover every distance and the
        // division is not reached.
        const float m = e <= nearestDistance ? maxScale
                        : e >= farthestDistance
                            ? minScale
                            : minScale + (farthestDistance - e) / (farthestDistance - nearestDistance) *
                                             (maxScale - minScale);
        Object().SetLocalScale({initialScale.x * m, initialScale.y * m, 1.0f});
    }
    engine::RectTransform::Of(Object()).SetAnchoredPosition(CanvasPoint(p));
}

// Subtracts the anchor's position from the screen point. In the last case, x = 1440 on a 1920-wide
// screen, with a 960-wide canvas and anchor 0.5, gives 720 - 480 = 240.
engine::Vector2 HealthBarFollow::CanvasPoint(const engine::Vector3& p) const {
    const float W = static_cast<float>(engine::Screen::Width());
    const float H = static_cast<float>(engine::Screen::Height());
    const engine::Vector2 a = engine::RectTransform::Of(Object()).AnchorMin();
    using Mode = engine::CanvasScaler::ScaleMode;
    const engine::Vector2 pixels{p.x - a.x * W, p.y - a.y * H};
    if (canvasScaler && canvasScaler->UiScaleMode() == Mode::ConstantPixelSize) return pixels;
    if (canvasScaler && canvasScaler->UiScaleMode() == Mode::ConstantPhysicalSize)
        return pixels / Object().LocalScale().x;
    // Scale with screen size, and a canvas without a scaler: screen fractions of the canvas's size.
    const engine::Vector2 S =
        rectTransform ? engine::Vector2(rectTransform->GetRect().width, rectTransform->GetRect().height)
                      : engine::Vector2(W, H);
    return {p.x / W * S.x - S.x * a.x, p.y / H * S.y - S.y * a.y};
}

void HealthBarFollow::SetProgress(float p) {
    BloodImage->SetFillAmount(p);
}

// Disabling the component as well stops Update, so a hidden bar neither follows nor fades until
// Show.
void HealthBarFollow::Hide() {
    Blood->SetEnabled(false);
    BloodImage->SetEnabled(false);
    SetEnabled(false);
}

void HealthBarFollow::Show() {
    SetEnabled(true);
    Blood->SetEnabled(true);
    BloodImage->SetEnabled(true);
}

// With followObject cleared, an Update that still runs before the object is gone returns at once.
void HealthBarFollow::Destroy() {
    followObject.Reset();
    engine::Destroy(&Object());
}
