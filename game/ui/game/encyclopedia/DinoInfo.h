#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// One species as the creature encyclopedia describes it, loaded from
// "DinosInfo/" + the creature's name:
//   {"asset": "DinoInfo", "dinoName": "Troo", "diet": "Carnivore", "riskFactor": 2, ...}
class DinoInfo : public engine::Asset {
    ENGINE_TYPE(DinoInfo, engine::Asset)
public:
    static constexpr const char* kFolder = "DinosInfo/";

    std::string dinoName;
    // Localisation term of the name.
    std::string dinoNameTerm;
    std::string diet = "Herbivore";
    float bodyLength = 5.0f;
    int damageMult = 5;
    int armorMult = 5;
    int riskFactor = 1;
    std::string description;
    // Localisation term of the description.
    std::string dinoDescriptionTerm;
    // Scale and rotation (Euler degrees) of the display model.
    engine::Vector3 BodyScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 BodyRotate;
    engine::AssetRef<engine::Sprite> image;

    static void Reflect(engine::TypeBuilder<DinoInfo>& t);
};
