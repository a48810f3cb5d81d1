/*
 * Converts between a colour and two marker positions, and paints the strip and square those
 * markers move on. currentHue and clickPoint together are the selection: the strip sets the first,
 * the square the second, and ShowColor combines them into the swatch. UpdateColor also passes the
 * result to the skin panel, so edits and resets go through it while Init stops at ShowColor.
 * Whenever currentHue changes, the square has to be painted again.
 */
#include "game/home/ColorPick.h"

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/home/ColorPickClick.h"
#include "game/home/UISkin.h"
#include "game/services/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(ColorPick)

void ColorPick::Reflect(engine::TypeBuilder<ColorPick>& t) {
    t.Field("SkinSet", &ColorPick::SkinSet);
    t.Field("UiCamera", &ColorPick::UiCamera);
    t.Field("Saturation", &ColorPick::Saturation);
    t.Field("Hue", &ColorPick::Hue);
    t.Field("Image_ColorInit", &ColorPick::Image_ColorInit);
    t.Field("Image_ColorReset", &ColorPick::Image_ColorReset);
    t.Field("Image_ColorPre", &ColorPick::Image_ColorPre);
    t.Field("Point_Stauration", &ColorPick::Point_Stauration);
    t.Field("Point_Hue", &ColorPick::Point_Hue);
    t.Field("currentHue", &ColorPick::currentHue);
    t.Field("sWidth", &ColorPick::sWidth);
    t.Field("sHeight", &ColorPick::sHeight);
    t.Method("Init", &ColorPick::Init);
    // Content calls arrive with a scene object, so the public names are bound to the From
    // variants, which find the click component on it.
    t.Method("OnHueClick", &ColorPick::OnHueClickFrom);
    t.Method("OnStaurationClick", &ColorPick::OnStaurationClickFrom);
    t.Method("ResetColor", &ColorPick::ResetColor);
    t.Method("ResetPreviousColor", &ColorPick::ResetPreviousColor);
}

namespace {
// Hue, saturation and value of a colour's r, g and b, each 0..1 (hue 0 for greys).
void ToHSV(const engine::Color& c, float& h, float& s, float& v) {
    const float max = std::max({c.r, c.g, c.b});
    const float range = max - std::min({c.r, c.g, c.b});
    v = max;
    s = max > 0.0f ? range / max : 0.0f;
    // A grey has no range to divide by, so it leaves here with hue 0, which the strip shows as
    // red.
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Hue is counted in sixths of the circle from the strongest channel: red starts at 0, green at
    // 2, blue at 4. For (1, 0, 0.5) this gives -0.5, then -0.083 after the division by 6, and the
    // wrap below makes it 0.917.
    if (max == c.r)
        h = (c.g - c.b) / range;
    else if (max == c.g)
        h = 2.0f + (c.b - c.r) / range;
    else
        h = 4.0f + (c.r - c.g) / range;
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
}

// A colour as 8 bits per channel hold it.
engine::Color To8Bits(const engine::Color& colour) {
    // Clamps, then rounds to the nearest of 256 steps: 0.5 becomes 128 / 255, about 0.502.
    auto channel = [](float v) { return std::round(engine::Mathf::Clamp01(v) * 255.0f) / 255.0f; };
    return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}
} // namespace

engine::Color ColorPick::GetHue(float y) {
    y = engine::Mathf::Clamp01(y);
    // y = 1 would give segment 6, one past the tables, so it is held at 5, where t = 1 ends the
    // strip on red again.
    const int s = std::min(static_cast<int>(y / c), static_cast<int>(hues.size()) - 1);
    const float t = (y - c * static_cast<float>(s)) / c;
    engine::Color colour = colors[s];
    // Even segments raise their channel and odd ones lower it. For y = 0.25 the segment is 1 and t
    // is 0.5, so blue with red at 1 - 0.5 gives (0.5, 0, 1).
    colour[hues[s]] = s % 2 == 0 ? t : 1.0f - t;
    return colour;
}

engine::Color ColorPick::GetSaturation(const engine::Color& colour, float x, float y) {
    engine::Color out = colour;
    for (int i = 0; i < 3; ++i)
        if (out[i] != 1.0f) out[i] = out[i] + (1.0f - x) * (1.0f - out[i]);
    out *= 1.0f - y;
    // Set after the scaling so that darkening cannot leave the colour see-through.
    out.a = 1.0f;
    return out;
}

engine::Vector2 ColorPick::SizeOf(const engine::Image& image) {
    const engine::Rect rect = engine::RectTransform::Of(image.Object()).GetRect();
    return {rect.width, rect.height};
}

void ColorPick::Anchor(engine::SceneObject& marker, const engine::Vector2& at) {
    engine::RectTransform::Of(marker).SetAnchoredPosition(at);
}

void ColorPick::UpdateHue() {
    auto picture = std::make_shared<engine::Texture2D>(kHueSize, kHueSize);
    for (int row = 0; row < kHueSize; ++row) {
        // The strip is painted in reverse, row 0 with GetHue(1) and row 25 with GetHue(0.5), to
        // agree with the 1 - ... that InitHue and OnHueClick use to read a marker position.
        const engine::Color colour =
            GetHue(static_cast<float>(kHueSize - row) / static_cast<float>(kHueSize));
        for (int column = 0; column < kHueSize; ++column) picture->SetPixel(column, row, colour);
    }
    picture->Apply();
    Hue_Sprite = engine::Sprite::Create(picture, engine::Rect(0, 0, kHueSize, kHueSize));
    Hue->SetSprite(Hue_Sprite);
}

void ColorPick::UpdateStauration() {
    // The picture's size comes from sWidth and sHeight, not from the image on screen; markers use
    // the on-screen size, and both reduce to the same 0..1 range. Row 0 gets y = 1, which is
    // black.
    const int width = static_cast<int>(sWidth), height = static_cast<int>(sHeight);
    auto picture = std::make_shared<engine::Texture2D>(width, height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            picture->SetPixel(column, row,
                              GetSaturation(currentHue, static_cast<float>(column) / sWidth,
                                            (sHeight - static_cast<float>(row)) / sHeight));
    picture->Apply();
    Saturation_Sprite = engine::Sprite::Create(picture, engine::Rect(0, 0, sWidth, sHeight));
    Saturation->SetSprite(Saturation_Sprite);
}

void ColorPick::InitHue(float h) {
    const float height = SizeOf(*Hue).y;
    // Marker positions are measured from the centre of the strip. With a height of 200, h = 0.25
    // gives y = -50, and GetHue(0.75) then returns (0.5, 1, 0), the colour of that hue.
    const float y = engine::Mathf::Clamp(height * h - height / 2.0f, -height / 2.0f, height / 2.0f);
    huePos = {0.0f, y};
    Anchor(*Point_Hue, huePos);
    currentHue = To8Bits(GetHue(1.0f - (y + height / 2.0f) / height));
}

void ColorPick::PlaceStauration(float s, float v) {
    const engine::Vector2 size = SizeOf(*Saturation);
    const float x = engine::Mathf::Clamp(size.x * s - size.x / 2.0f, -size.x / 2.0f, size.x / 2.0f);
    const float y = engine::Mathf::Clamp(size.y * v - size.y / 2.0f, -size.y / 2.0f, size.y / 2.0f);
    // For a 200 by 200 square, s = 1 and v = 0.5 put the marker at (100, 0): right edge, middle
    // height.
    staurationPos = clickPoint = {x, y};
    Anchor(*Point_Stauration, clickPoint);
}

void ColorPick::InitStauration(float s, float v) {
    PlaceStauration(s, v);
    UpdateColor();
}

engine::Color ColorPick::ShowColor() {
    const engine::Vector2 size = SizeOf(*Saturation);
    // Undoes the centring of PlaceStauration: (100, 0) in a 200 by 200 square reads back as x = 1,
    // y = 0.5, the pure hue at half brightness.
    const engine::Color colour = GetSaturation(currentHue, (clickPoint.x + size.x / 2.0f) / size.x,
                                               1.0f - (clickPoint.y + size.y / 2.0f) / size.y);
    Image_ColorInit->SetColor(colour);
    return colour;
}

void ColorPick::UpdateColor() {
    const engine::Color colour = ShowColor();
    SkinSet->SelectColor(colour);
}

// Opening only shows: storing the swatch's colour here would write white over
// the material's own colours of a member that has none stored.
void ColorPick::Init() {
    // A missing camera is only logged, and opening goes on.
    if (!UiCamera) engine::Log::Error(kNoCamera);
    const engine::Color colour = Image_ColorInit->GetColor();
    float h = 0, s = 0, v = 0;
    ToHSV(colour, h, s, v);
    // Keeps the colour from before any edit, which ResetPreviousColor returns to; later edits
    // change only Image_ColorInit.
    Image_ColorPre->SetColor(colour);
    // InitHue has to come before UpdateStauration, which paints the square from the currentHue set
    // here, and the marker has to be placed before ShowColor reads clickPoint.
    InitHue(h);
    UpdateHue();
    UpdateStauration();
    PlaceStauration(s, v);
    ShowColor();
}

engine::Vector2 ColorPick::LocalPoint(const engine::Image& area, const ColorPickClick& sender) const {
    engine::Vector2 local;
    const engine::Vector3& point = sender.ClickPoint();
    // Turns the recorded screen point into the area's own coordinates. The result can lie outside
    // the area during a drag, so both callers clamp it.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        engine::RectTransform::Of(area.Object()), {point.x, point.y}, UiCamera.Get(), local);
    return local;
}

void ColorPick::OnHueClick(ColorPickClick& sender) {
    const float height = SizeOf(*Hue).y;
    const float y = engine::Mathf::Clamp(LocalPoint(*Hue, sender).y, -height / 2.0f, height / 2.0f);
    huePos = {0.0f, y};
    Anchor(*Point_Hue, huePos);
    currentHue = To8Bits(GetHue(1.0f - (y + height / 2.0f) / height));
    // Only the square depends on the hue, so the strip is not painted again. clickPoint stays,
    // which keeps the chosen saturation and value under the new hue.
    UpdateStauration();
    UpdateColor();
}

void ColorPick::OnStaurationClick(ColorPickClick& sender) {
    const engine::Vector2 size = SizeOf(*Saturation);
    const engine::Vector2 local = LocalPoint(*Saturation, sender);
    // Dragging past an edge holds the marker on that edge: in a 200 wide square, x = 130 becomes
    // 100.
    clickPoint = {engine::Mathf::Clamp(local.x, -size.x / 2.0f, size.x / 2.0f),
                  engine::Mathf::Clamp(local.y, -size.y / 2.0f, size.y / 2.0f)};
    Anchor(*Point_Stauration, clickPoint);
    UpdateColor();
}

void ColorPick::OnHueClickFrom(engine::Ref<engine::SceneObject> sender) {
    OnHueClick(engine::Require(sender->GetComponent<ColorPickClick>(), "ColorPickClick of the hue strip"));
}

void ColorPick::OnStaurationClickFrom(engine::Ref<engine::SceneObject> sender) {
    OnStaurationClick(engine::Require(sender->GetComponent<ColorPickClick>(), "ColorPickClick of the square"));
}

void ColorPick::ResetTo(const engine::Color& colour) {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    float h = 0, s = 0, v = 0;
    // Same steps as Init, but ending in InitStauration, whose UpdateColor sends the colour to the
    // skin panel. Image_ColorPre is left alone, so the earlier colour can still be brought back
    // after a reset.
    ToHSV(colour, h, s, v);
    InitHue(h);
    UpdateHue();
    UpdateStauration();
    InitStauration(s, v);
}

void ColorPick::ResetColor() {
    ResetTo(Image_ColorReset->GetColor());
}

void ColorPick::ResetPreviousColor() {
    ResetTo(Image_ColorPre->GetColor());
}
