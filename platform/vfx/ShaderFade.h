#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace platform::vfx {

// Base of the fade components: they animate one property of a material
// between hidden (level 0) and full (level 1, the value the material had when
// it was taken). The level, t seconds after the fade started:
//   fading in   0 until startDelay, then rising by fadeInSpeed per second (at once when 0);
//   fading out  from fadeOutDelay on, falling by fadeOutSpeed per second (at once when 0);
//               a negative fadeOutDelay never fades out;
// the lower of the two. The fade starts again whenever the component is
// enabled or given a material. The material is the one given (an effect hands
// over the copy it made), else its object's renderer's own copy; its full value
// is read when the material is taken, so a fade enabled again starts from
// hidden to that same value. The clock is the game clock.
class ShaderFade : public engine::Component {
    ENGINE_TYPE(ShaderFade, engine::Component)
public:
    float startDelay = 0.0f;
    float fadeInSpeed = 1.0f;
    float fadeOutDelay = -1.0f;
    float fadeOutSpeed = 1.0f;

    // Takes `material` to animate and starts the fade again.
    void UpdateMaterial(std::shared_ptr<engine::Material> material);
    const std::shared_ptr<engine::Material>& TargetMaterial() const { return material_; }
    // Seconds since the fade started.
    float Elapsed() const { return elapsed_; }
    float Level() const;
    // The fade has gone out and will stay out.
    bool IsFadedOut() const;

    void OnEnable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ShaderFade>& t);

protected:
    // Remembers the property's full value on the material.
    virtual void Capture(const engine::Material& material) = 0;
    // Writes the property at `level` (0..1).
    virtual void Apply(engine::Material& material, float level) const = 0;

private:
    void Take(std::shared_ptr<engine::Material> material);
    void Restart();
    std::shared_ptr<engine::Material> material_;
    float elapsed_ = 0.0f;
};

} // namespace platform::vfx
