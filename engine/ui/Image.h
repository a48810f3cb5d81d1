#pragma once

#include "engine/scene/FieldTraits.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A user-interface picture: a sprite tinted by the colour. A filled image
// shows the part of its rectangle given by the fill amount (0..1) from its
// fill origin; the mesh of a horizontal or vertical fill is cut there.
class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Horizontal fills start at the left (0) or right (1); vertical ones at the bottom (0) or top (1).
    static constexpr int kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1;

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
