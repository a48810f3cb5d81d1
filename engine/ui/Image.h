#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

// A user-interface picture: a sprite tinted by the colour (without a sprite,
// a plain quad of the colour). The override sprite, when set, is shown in
// place of the sprite. The mesh's texture coordinates are the shown sprite's
// rectangle in its texture. A filled image shows the part of its rectangle
// given by the fill amount (0..1) from its fill origin; the mesh of a
// horizontal or vertical fill is cut there. Sliced and tiled images are
// meshed as simple ones. With PreserveAspect a simple or filled image keeps
// the shown sprite's proportions inside its rectangle, placed by the pivot.
//   {"type": "Image", "sprite": "Sprites/Icons/Bone", "color": [1, 1, 1, 0.5]}
class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Horizontal fills start at the left (0) or right (1); vertical ones at the bottom (0) or top (1).
    static constexpr int kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // The sprite shown: the override sprite when one is set, else the sprite.
    const std::shared_ptr<Sprite>& OverrideSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }
    // Shows `sprite` in place of the sprite; null shows the sprite again.
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    // Sprite pixels per canvas unit: the shown sprite's pixels per unit over the canvas's reference.
    float PixelsPerUnit() const;
    // Sizes the rectangle to the shown sprite's pixels (in canvas units), its anchors drawn together at
    // the minimum anchor. Nothing without a sprite.
    void SetNativeSize();
    std::shared_ptr<Texture> MainTexture() const override;

    Type ImageType() const { return type_; }
    void SetImageType(Type type);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    static void Reflect(TypeBuilder<Image>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

template <>
struct EnumNames<Image::Type> {
    static constexpr std::pair<const char*, Image::Type> values[] = {
        {"Simple", Image::Type::Simple},
        {"Sliced", Image::Type::Sliced},
        {"Tiled", Image::Type::Tiled},
        {"Filled", Image::Type::Filled},
    };
};

template <>
struct EnumNames<Image::FillMethod> {
    static constexpr std::pair<const char*, Image::FillMethod> values[] = {
        {"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
        {"Radial90", Image::FillMethod::Radial90},     {"Radial180", Image::FillMethod::Radial180},
        {"Radial360", Image::FillMethod::Radial360},
    };
};

} // namespace engine
