/*
 * Fills a sprite from JSON or from code and works out its box from rect, pivot and scale; loading
 * also defaults the rect and checks the scale, while Create takes its values as given.
 */
#include "engine/render/Sprite.h"

#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

#include <nlohmann/json.hpp>

namespace engine {

ENGINE_REGISTER(Sprite)

void Sprite::Reflect(TypeBuilder<Sprite>& t) {
    t.Field("texture", &Sprite::texture_);
    t.Field("rect", &Sprite::rect_);
    t.Field("pivot", &Sprite::pivot_);
    t.Field("pixelsPerUnit", &Sprite::pixelsPerUnit_);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    // Read through texture_, as the parameter has been moved from; with a null texture the name
    // stays empty.
    if (s->texture_) s->SetName(s->texture_->Name());
    return s;
}

Bounds Sprite::GetBounds() const {
    const float ppu = pixelsPerUnit_ > 0.0f ? pixelsPerUnit_ : 100.0f;
    const Vector3 size(rect_.width / ppu, rect_.height / ppu, 0.0f);
    // A 64 x 32 rect at 100 pixels per unit with pivot (0, 0) gives size (0.64, 0.32) and center
    // (0.32, 0.16).
    const Vector3 center((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0.0f);
    return Bounds(center, size);
}

void Sprite::LoadFromJson(const nlohmann::json& json, LoadContext& ctx) {
    Asset::LoadFromJson(json, ctx);
    // The base call above has to run first, since it fills texture_. The key is tested, not the
    // value, so an explicit empty rect is kept.
    if (!json.contains("rect") && texture_)
        rect_ =
            Rect(0.0f, 0.0f, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height()));
    if (pixelsPerUnit_ <= 0.0f) {
        auto f = ctx.Field("pixelsPerUnit");
        ctx.Fail("must be above 0");
    }
}

} // namespace engine
