#pragma once

#include "engine/core/math/Color.h"
#include "engine/scene/Asset.h"

#include <vector>

namespace engine {

// A picture of some size. Nothing is drawn: a texture is its size, its name
// and, for a Texture2D, its pixels.
class Texture : public Asset {
    ENGINE_TYPE(Texture, Asset)
public:
    int Width() const { return width_; }
    int Height() const { return height_; }

    static void Reflect(TypeBuilder<Texture>& t);

protected:
    int width_ = 0;
    int height_ = 0;
};

// A texture whose pixels code can read and write, row 0 at the bottom:
//   {"asset": "Texture2D", "width": 64, "height": 64}
// New pixels are white. Apply() marks the pixels as uploaded (counted for tests).
class Texture2D : public Texture {
    ENGINE_TYPE(Texture2D, Texture)
public:
    Texture2D() = default;
    Texture2D(int width, int height);

    Color GetPixel(int x, int y) const;              // clamped to the edges
    void SetPixel(int x, int y, const Color& color); // outside the texture: nothing
    std::vector<Color> GetPixels() const;
    // Row by row from the bottom; the count must be width x height.
    void SetPixels(const std::vector<Color>& pixels);
    void Apply() { ++applyCount_; }
    int ApplyCount() const { return applyCount_; }
    // A new size; the pixels become white.
    void Reinitialize(int width, int height);

    void LoadFromJson(const nlohmann::json& json, LoadContext& ctx) override;
    static void Reflect(TypeBuilder<Texture2D>&) {}

private:
    void EnsurePixels() const;
    mutable std::vector<Color> pixels_;
    int applyCount_ = 0;
};

} // namespace engine
