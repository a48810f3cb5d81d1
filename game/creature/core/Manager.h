#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/creature/core/ListedCreatures.h"

#include <vector>

// The settings and shared lists that every creature of a scene consults. One
// sits on the main camera's object of each scene that holds creatures; a
// creature finds it there when enabled (Creature::main).
class Manager : public engine::Component {
    ENGINE_TYPE(Manager, engine::Component)
public:
    // The kind of scene the creatures live in.
    enum class EnvironmentState { GameScene = 0, HomeScene = 1, PrepareScenes = 2 };

    // While set no creature counts as visible, so every creature that is not kept
    // active goes inactive.
    bool IsPause = false;
    // The writers that pause the creatures. Each holds and releases only its own
    // hold, so closing one (the rating prompt over the pause menu) leaves the
    // others' pause in place.
    enum class PauseHolder : unsigned { Menu = 1u << 0, RatePrompt = 1u << 1, GameOver = 1u << 2 };
    // Foot placement and leg posing for all creatures.
    bool UseIK = false;
    // Creatures stay active whatever their visibility and the pause.
    bool RealtimeGame = false;
    // Corpse lifetime in physics steps; 0 keeps corpses until they are culled.
    int TimeAfterDead = 10000;
    // Ground whose normal has an x or z part above this makes a creature slide.
    float MaxSlope = 0.7f;
    // Ground under a creature by downward rays (set) or from the terrain's heights (clear).
    bool UseRaycast = false;
    // The scene has drinkable water.
    bool HaveWater = true;
    // Layer numbers in content; walkableLayer and treeLayer become single-layer
    // masks at creation, waterLayer stays a number.
    int walkableLayer = 8;
    int waterLayer = 4;
    int treeLayer = 9;
    // World height of the water surface.
    float WaterAlt = 55.0f;
    // The blood effect taken from the effect pool.
    engine::AssetRef<engine::Template> blood;
    // Every enabled creature's object (a creature enabled twice is listed twice).
    std::vector<engine::Ref<engine::SceneObject>> creaturesList;
    // The creature on each entry of creaturesList, for the scans over it (not saved).
    ListedCreatures listedCreatures;
    // The corpses of wild creatures.
    std::vector<engine::Ref<engine::SceneObject>> deadList;
    std::vector<engine::Ref<engine::SceneObject>> playersList;
    int selected = 0;
    int CameraMode = 1;
    int message = 0;
    // The active terrain, its data and its world position, cached at creation.
    engine::Ref<engine::Terrain> T;
    engine::AssetRef<engine::TerrainData> tdata;
    engine::Vector3 tpos;
    // Resolution that turns a world position into a cell of the terrain's maps.
    float tres = 512.0f;
    // Added to the withers height for the radius of the player's tree check.
    float TreeAddSize = 0.0f;
    EnvironmentState environmentState = EnvironmentState::GameScene;

    // Adds or removes one holder's hold; IsPause is true while any holder holds.
    void SetPause(PauseHolder holder, bool hold);
    bool IsPausedBy(PauseHolder holder) const { return (pauseHolders_ & static_cast<unsigned>(holder)) != 0; }
    // The Manager on the main camera's object, when there is one.
    static Manager* OfMainCamera();

    // Creation: the layer numbers become masks (low five bits of the number) and
    // the active terrain, if any, is cached.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<Manager>& t);

private:
    unsigned pauseHolders_ = 0;
};

namespace engine {
template <>
struct EnumNames<Manager::EnvironmentState> {
    static constexpr std::pair<const char*, Manager::EnvironmentState> values[] = {
        {"GameScene", Manager::EnvironmentState::GameScene},
        {"HomeScene", Manager::EnvironmentState::HomeScene},
        {"PrepareScenes", Manager::EnvironmentState::PrepareScenes},
    };
};
} // namespace engine
