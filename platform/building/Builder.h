#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "platform/building/PieceState.h"

#include <optional>

namespace engine {
class Camera;
}

namespace platform::building {

class Piece;
class Socket;

// The player's builder. It aims with a physics ray from its camera (the main
// camera unless one is set) through the centre of the view, against
// `placementLayers` (triggers ignored), at most `maxDistance` far; the aim is
// taken again every frame and after each change of mode or selection.
//   placement    a preview of the selected catalogue piece (a live piece in
//                the preview state, counted with its category) stands where
//                the ray meets the world, on a socket of a placed piece when it
//                meets the world within the socket's radius; PlacePrefab puts a
//                placed copy there and raises the building system's
//                instantiated event; RotatePreview turns the preview.
//   destruction  the placed piece the ray meets is the target, in the removal
//                state while aimed at; DestroyPrefab destroys it.
//   edition      the same with the edit state; EditPrefab picks the target up:
//                it is destroyed and its catalogue piece goes back to
//                placement with the target's rotation.
// Destroying raises the destroyed event while the piece is still there, then
// destroys its object at the end of the frame; from then on it no longer
// counts. The last builder to wake is the one Instance() answers.
class Builder : public engine::Component {
    ENGINE_TYPE(Builder, engine::Component)
public:
    engine::LayerMask placementLayers = engine::LayerMask::Everything();
    float maxDistance = 50.0f;
    engine::Ref<engine::Camera> rayCamera;

    static Builder* Instance();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    BuildMode CurrentMode() const { return mode_; }
    // Leaves the current mode (the preview goes, a target goes back to placed) and enters `mode`.
    void ChangeMode(BuildMode mode);
    // Selects a catalogue piece (a template's piece) for placement, or none; the rotation starts afresh.
    void SelectPrefab(Piece* piece);
    Piece* SelectedPrefab() const;

    Piece* CurrentPreview() const;
    // The preview stands where the ray met the world.
    bool CanPlace() const { return canPlace_ && CurrentPreview() != nullptr; }
    // The socket the preview stands on, or null.
    Socket* CurrentSocket() const;
    // Places a copy of the selected piece where the preview stands; null (nothing placed) outside
    // placement mode or while the ray meets nothing.
    Piece* PlacePrefab();
    // Turns the preview by these Euler angles (degrees), about its own axes.
    void RotatePreview(const engine::Vector3& eulers);
    const engine::Quaternion& PreviewRotation() const { return rotation_; }

    // The piece aimed at in destruction or edition mode, or null.
    Piece* CurrentTarget() const;
    // In destruction mode: destroys the target. False when there is none.
    bool DestroyPrefab();
    // In edition mode: picks the target up. False when there is none or the catalogue lacks its id.
    bool EditPrefab();

    // Aims again now.
    void UpdateBuilder();
    // The aim, or none without a camera.
    std::optional<engine::Ray> AimRay() const;

    static void Reflect(engine::TypeBuilder<Builder>& t);

private:
    bool Cast(engine::Vector3& point, engine::SceneObject*& object) const;
    void UpdatePreview();
    void UpdateTarget();
    void DropPreview();
    void ReleaseTarget();
    PieceState TargetState() const;
    static Socket* NearestSocket(const engine::Vector3& point);
    static void Remove(Piece& piece);

    BuildMode mode_ = BuildMode::None;
    engine::Ref<Piece> selected_;
    engine::Ref<Piece> preview_;
    engine::Ref<Socket> socket_;
    engine::Ref<Piece> target_;
    engine::Quaternion rotation_ = engine::Quaternion::Identity();
    bool canPlace_ = false;
};

} // namespace platform::building
