/*
 * Recolours a mesh by height while it is being rebuilt. Tweens on the same object are read first
 * and overwrite the stored colours; then the vertices are taken out, coloured and put back.
 */
#include "game/ui/tween/XGradient.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/ui/tween/XTweenAlpha.h"
#include "game/ui/tween/XTweenColor.h"

#include <algorithm>
#include <vector>

ENGINE_REGISTER(XGradient)

void XGradient::Reflect(engine::TypeBuilder<XGradient>& t) {
    t.Field("topColor", &XGradient::topColor);
    t.Field("bottomColor", &XGradient::bottomColor);
}

engine::Color XGradient::To32(const engine::Color& c) {
    // Clamping comes first, so 1.2 becomes 1. A value of 0.25 gives 63.75, rounds to 64 and
    // returns about 0.251.
    auto channel = [](float v) { return engine::Mathf::Round(engine::Mathf::Clamp01(v) * 255.0f) / 255.0f; };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void XGradient::ModifyMesh(engine::VertexHelper& vh) {
    if (const auto* colorTween = GetComponent<XTweenColor>()) topColor = To32(colorTween->value);
    // This follows the colour tween on purpose: with both present, the alpha tween's value
    // replaces the alpha just copied into the top colour.
    if (const auto* alphaTween = GetComponent<XTweenAlpha>()) {
        const float alpha = To32(engine::Color(0, 0, 0, alphaTween->value)).a;
        topColor.a = alpha;
        bottomColor.a = alpha;
    }
    if (!IsActive()) return;
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // The search for the lowest and highest vertex starts from the first one, so there must be
    // one.
    if (stream.empty()) return;
    float bottom = stream.front().position.y, top = bottom;
    for (const engine::UIVertex& v : stream) {
        bottom = std::min(bottom, v.position.y);
        top = std::max(top, v.position.y);
    }
    const float span = top - bottom;
    // With heights from -50 to 50, a vertex at 0 gets an even mix. The vertex's previous colour is
    // replaced, not multiplied. The test on the span avoids dividing by zero.
    for (engine::UIVertex& v : stream)
        v.color = span > 0.0f ? engine::Color::Lerp(bottomColor, topColor, (v.position.y - bottom) / span)
                              : topColor;
    // Without clearing, the uncoloured vertices would stay in the mesh beside the new ones.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}
