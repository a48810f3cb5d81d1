/*
 * Runs the aim of the current mode and acts on its result. Update, ChangeMode and SelectPrefab all
 * go through UpdateBuilder, which casts the ray and refreshes either the preview, its socket and
 * canPlace_, or the target. PlacePrefab, DestroyPrefab and EditPrefab then work from that
 * remembered aim and do not cast again first. Preview and target are dropped on each mode change,
 * while the selection and rotation_ survive it.
 */
#include "platform/building/Builder.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/building/BuildManager.h"
#include "platform/building/BuildingSystem.h"
#include "platform/building/Piece.h"
#include "platform/building/Socket.h"

#include <string>

namespace platform::building {

namespace {
engine::Ref<Builder> instance;
}

void Builder::Reflect(engine::TypeBuilder<Builder>& t) {
    t.Field("placementLayers", &Builder::placementLayers);
    t.Field("maxDistance", &Builder::maxDistance);
    t.Field("rayCamera", &Builder::rayCamera);
}

ENGINE_REGISTER(Builder)

Builder* Builder::Instance() {
    return instance.Get();
}

void Builder::Awake() {
    instance = this;
}

void Builder::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// UpdateBuilder does nothing in mode None, so the preview dropped here is not created again and a
// marked target returns to Placed.
void Builder::OnDisable() {
    ChangeMode(BuildMode::None);
}

void Builder::Update() {
    UpdateBuilder();
}

Piece* Builder::SelectedPrefab() const {
    return selected_.Get();
}

Piece* Builder::CurrentPreview() const {
    return preview_.Get();
}

Socket* Builder::CurrentSocket() const {
    return socket_.Get();
}

Piece* Builder::CurrentTarget() const {
    Piece* p = target_.Get();
    return p && !p->IsRemoved() ? p : nullptr;
}

void Builder::ChangeMode(BuildMode mode) {
    DropPreview();
    ReleaseTarget();
    mode_ = mode;
    UpdateBuilder();
}

// UpdatePreview instantiates a copy only when there is no preview, so the old one has to go before
// the new selection can show. A null piece simply leaves no preview.
void Builder::SelectPrefab(Piece* piece) {
    selected_ = piece;
    rotation_ = engine::Quaternion::Identity();
    DropPreview();
    UpdateBuilder();
}

void Builder::RotatePreview(const engine::Vector3& eulers) {
    // Multiplying on the right turns about the preview's own axes, and the turns add up: two calls
    // with (0, 90, 0) from identity give a half turn about Y. UpdatePreview applies rotation_
    // again on each aim, so turning the object alone would not last.
    rotation_ = rotation_ * engine::Quaternion::Euler(eulers);
    if (Piece* preview = CurrentPreview()) preview->Object().SetRotation(rotation_);
}

std::optional<engine::Ray> Builder::AimRay() const {
    const engine::Camera* camera = rayCamera.Get();
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
}

bool Builder::Cast(engine::Vector3& point, engine::SceneObject*& object) const {
    const std::optional<engine::Ray> ray = AimRay();
    if (!ray) return false;
    engine::Physics::SyncTransforms(); // pieces placed since the last physics step
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(*ray, hit, maxDistance, placementLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    point = hit.point;
    // The object may be null although the cast succeeded, so UpdateTarget tests both.
    object = hit.collider ? &hit.collider->Object() : nullptr;
    return true;
}

void Builder::UpdateBuilder() {
    switch (mode_) {
    case BuildMode::Placement:
        UpdatePreview();
        break;
    case BuildMode::Destruction:
    case BuildMode::Edition:
        UpdateTarget();
        break;
    case BuildMode::None:
        break;
    }
}

Socket* Builder::NearestSocket(const engine::Vector3& point) {
    Socket* best = nullptr;
    float bestDistance = 0.0f;
    for (Piece* piece : BuildingSystem::LivePieces()) {
        // Without this the preview could snap to its own sockets.
        if (piece->State() == PieceState::Preview) continue;
        for (Socket* s : piece->Sockets()) {
            const float d = engine::Vector3::Distance(s->Object().Position(), point);
            // The radius decides whether a socket qualifies, the distance which of those wins.
            // With one socket 0.3 away of radius 0.2 and another 0.4 away of radius 0.5, the
            // second is chosen. On equal distances the first one found stays.
            if (d <= s->radius && (!best || d < bestDistance)) {
                best = s;
                bestDistance = d;
            }
        }
    }
    return best;
}

void Builder::UpdatePreview() {
    Piece* selected = SelectedPrefab();
    if (!selected) {
        DropPreview();
        return;
    }
    engine::Vector3 point;
    engine::SceneObject* met = nullptr;
    canPlace_ = Cast(point, met);
    socket_ = canPlace_ ? NearestSocket(point) : nullptr;
    if (Socket* s = socket_.Get()) point = s->Object().Position();

    Piece* preview = CurrentPreview();
    if (!preview) {
        engine::SceneObject* copy = engine::Instantiate(selected->Object(), point, rotation_);
        copy->SetName(selected->Object().Name());
        preview = copy->GetComponent<Piece>();
        preview->ChangeState(PieceState::Preview);
        preview_ = preview;
    }
    // When the ray meets nothing, an existing preview keeps its last position and still follows
    // rotation_; canPlace_ then stops PlacePrefab from using that spot.
    if (canPlace_)
        preview->Object().SetPositionAndRotation(point, rotation_);
    else
        preview->Object().SetRotation(rotation_);
}

Piece* Builder::PlacePrefab() {
    if (mode_ != BuildMode::Placement) return nullptr;
    Piece* selected = SelectedPrefab();
    Piece* preview = CurrentPreview();
    if (!selected || !preview || !canPlace_) return nullptr;
    // The copy is made from the selected piece, not from the preview, whose colliders are off. It
    // takes the preview's transform, so it lands where the player sees it, and the preview stays
    // for the next placement.
    engine::SceneObject* copy =
        engine::Instantiate(selected->Object(), preview->Object().Position(), preview->Object().Rotation());
    copy->SetName(selected->Object().Name());
    Piece* placed = copy->GetComponent<Piece>();
    placed->ChangeState(PieceState::Placed);
    BuildingSystem::PieceInstantiated().Invoke(*placed, socket_.Get());
    return placed;
}

// UpdateTarget is the caller and runs only in destruction and edition mode, so whatever is not
// edition means removal.
PieceState Builder::TargetState() const {
    return mode_ == BuildMode::Edition ? PieceState::Edit : PieceState::Removal;
}

void Builder::UpdateTarget() {
    engine::Vector3 point;
    engine::SceneObject* met = nullptr;
    Piece* aimed = Cast(point, met) && met ? met->GetComponentInParent<Piece>() : nullptr;
    if (aimed && (aimed->State() == PieceState::Preview || aimed->IsRemoved())) aimed = nullptr;
    // An unchanged target ends here and is not marked again each frame. Otherwise the old target
    // is released before the new one is marked.
    if (aimed == CurrentTarget()) return;
    ReleaseTarget();
    if (aimed) {
        aimed->ChangeState(TargetState());
        target_ = aimed;
    }
}

void Builder::ReleaseTarget() {
    // A target that something else has meanwhile put in another state keeps that state.
    if (Piece* target = CurrentTarget();
        target && (target->State() == PieceState::Removal || target->State() == PieceState::Edit))
        target->ChangeState(PieceState::Placed);
    target_.Reset();
}

void Builder::DropPreview() {
    if (Piece* preview = CurrentPreview()) Remove(*preview);
    preview_.Reset();
    socket_.Reset();
    canPlace_ = false;
}

void Builder::Remove(Piece& piece) {
    // The object lasts until the end of the frame; the flag makes LivePieces and CurrentTarget
    // leave the piece out at once.
    piece.removed_ = true;
    engine::Destroy(&piece.Object());
}

bool Builder::DestroyPrefab() {
    Piece* target = mode_ == BuildMode::Destruction ? CurrentTarget() : nullptr;
    if (!target) return false;
    target->ChangeState(PieceState::Removal);
    // Cleared before the event, so a listener that calls DestroyPrefab straight away finds no
    // target and gets false.
    target_.Reset();
    BuildingSystem::PieceDestroyed().Invoke(*target);
    Remove(*target);
    return true;
}

bool Builder::EditPrefab() {
    Piece* target = mode_ == BuildMode::Edition ? CurrentTarget() : nullptr;
    if (!target) return false;
    const BuildManager* manager = BuildManager::Instance();
    // Looked up before anything is destroyed, so a missing entry leaves the target standing.
    Piece* entry = manager ? manager->GetPieceById(target->id) : nullptr;
    if (!entry) {
        engine::Log::Warning("Builder: the piece '" + target->PieceName() + "' (id " +
                             std::to_string(target->id) + ") is not in the catalogue; it cannot be edited");
        return false;
    }
    const engine::Quaternion rotation = target->Object().Rotation();
    target_.Reset();
    BuildingSystem::PieceDestroyed().Invoke(*target);
    Remove(*target);
    // Set directly because SelectPrefab would reset the rotation to identity. ChangeMode keeps
    // both values, so a piece picked up at 90 degrees about Y previews at 90 degrees.
    selected_ = entry;
    rotation_ = rotation;
    ChangeMode(BuildMode::Placement);
    return true;
}

} // namespace platform::building
