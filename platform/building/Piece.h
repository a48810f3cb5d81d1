#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "platform/building/PieceState.h"

#include <string>
#include <vector>

namespace platform::building {

class Socket;

// A building piece, on the root of its template and of every copy in the
// world: its catalogue entry (id, category, icon, name, rotation axis) and,
// for a copy, its state. Each enabled piece in the scene is counted by the
// building system. Its colliders are off while it is a preview, so the
// placement ray passes through it.
class Piece : public engine::Component {
    ENGINE_TYPE(Piece, engine::Component)
public:
    int id = 0;
    std::string category;
    engine::AssetRef<engine::Sprite> icon;
    engine::Vector3 rotationAxis{0.0f, 90.0f, 0.0f}; // degrees per turn of the preview
    PieceState state = PieceState::Placed;

    int Id() const { return id; }
    const std::string& Category() const { return category; }
    const std::shared_ptr<engine::Sprite>& Icon() const { return icon; }
    // The object's name.
    const std::string& PieceName() const;
    const engine::Vector3& RotationAxis() const { return rotationAxis; }
    PieceState State() const { return state; }
    void ChangeState(PieceState newState);
    // Set once a builder has destroyed it (its object goes at the end of the frame).
    bool IsRemoved() const { return removed_; }
    // The sockets on and below it.
    std::vector<Socket*> Sockets() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<Piece>& t);

private:
    friend class Builder;
    bool removed_ = false;
};

} // namespace platform::building
