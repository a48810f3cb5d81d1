/*
 * Turns elapsed game time into a fade level and writes it to one material through the derived
 * class's Capture and Apply. Taking a material reads its full value, Restart zeroes the clock and
 * applies the first level, and Update then advances both. Without a material the clock stands
 * still.
 */
#include "platform/vfx/ShaderFade.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

namespace platform::vfx {

void ShaderFade::Reflect(engine::TypeBuilder<ShaderFade>& t) {
    t.Field("startDelay", &ShaderFade::startDelay);
    t.Field("fadeInSpeed", &ShaderFade::fadeInSpeed);
    t.Field("fadeOutDelay", &ShaderFade::fadeOutDelay);
    t.Field("fadeOutSpeed", &ShaderFade::fadeOutSpeed);
}

ENGINE_REGISTER(ShaderFade)

namespace {
// 1 before `from`, falling by `speed` per second from there (at once for a speed of 0 or less).
float Falling(float t, float from, float speed) {
    if (t < from) return 1.0f;
    return speed > 0.0f ? engine::Mathf::Clamp01(1.0f - (t - from) * speed) : 0.0f;
}
} // namespace

float ShaderFade::Level() const {
    // The rise is the falling curve turned over: delay 1 and speed 0.5 give 1 - 0.5 = 0.5 at 2
    // seconds.
    const float in = 1.0f - Falling(elapsed_, startDelay, fadeInSpeed);
    const float out = fadeOutDelay < 0.0f ? 1.0f : Falling(elapsed_, fadeOutDelay, fadeOutSpeed);
    return engine::Mathf::Min(in, out);
}

bool ShaderFade::IsFadedOut() const {
    // Level() alone cannot tell this, as it is also 0 before the fade-in starts.
    return fadeOutDelay >= 0.0f && Falling(elapsed_, fadeOutDelay, fadeOutSpeed) <= 0.0f;
}

void ShaderFade::Restart() {
    elapsed_ = 0.0f;
    if (material_) Apply(*material_, Level());
}

void ShaderFade::Take(std::shared_ptr<engine::Material> material) {
    material_ = std::move(material);
    // Capture has to come before the first Apply, which overwrites the property it reads.
    if (material_) Capture(*material_);
}

void ShaderFade::UpdateMaterial(std::shared_ptr<engine::Material> material) {
    Take(std::move(material));
    Restart();
}

void ShaderFade::OnEnable() {
    // A material already held is not taken again, since its property may be at a faded value by
    // now.
    if (!material_)
        if (engine::Renderer* r = GetComponent<engine::Renderer>()) Take(r->GetMaterial());
    Restart();
}

void ShaderFade::Update() {
    if (!material_) return;
    elapsed_ += engine::Time::DeltaTime();
    Apply(*material_, Level());
}

} // namespace platform::vfx
