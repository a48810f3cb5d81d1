/*
 * Keeps a texture's size and, for Texture2D, a pixel array that is filled with white only when
 * first needed. Changing the size empties the array, and the pixel methods call EnsurePixels
 * before they touch it. SetPixels replaces it whole.
 */
#include "engine/render/Texture.h"

#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

ENGINE_REGISTER(Texture)
ENGINE_REGISTER(Texture2D)

void Texture::Reflect(TypeBuilder<Texture>& t) {
    t.Field("width", &Texture::width_);
    t.Field("height", &Texture::height_);
}

Texture2D::Texture2D(int width, int height) {
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Needed even when the count stays the same: going from 4 x 2 to 2 x 4 keeps 8 pixels, so
    // EnsurePixels would not notice the change.
    pixels_.clear();
}

// Const because reading may be what first fills the mutable array.
void Texture2D::EnsurePixels() const {
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (pixels_.size() != count) pixels_.assign(count, Color::White());
}

Color Texture2D::GetPixel(int x, int y) const {
    // With no pixels, the clamp below would get an upper limit of -1, under its lower one.
    if (width_ <= 0 || height_ <= 0) return Color::Clear();
    EnsurePixels();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    EnsurePixels();
    // Rows lie one after another: at width 4, pixel (1, 2) is index 2 * 4 + 1 = 9.
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

std::vector<Color> Texture2D::GetPixels() const {
    EnsurePixels();
    return pixels_;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    // Checked before the assignment, so a wrong count throws and leaves the old pixels in place.
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        throw std::invalid_argument("Texture2D.SetPixels: " + std::to_string(pixels.size()) +
                                    " pixels for a texture of " + std::to_string(width_) + " x " +
                                    std::to_string(height_));
    pixels_ = pixels;
}

void Texture2D::LoadFromJson(const nlohmann::json& json, LoadContext& ctx) {
    Texture::LoadFromJson(json, ctx);
    if (width_ < 0 || height_ < 0) ctx.Fail("a texture's width and height must not be negative");
    pixels_.clear();
}

} // namespace engine
