#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/scene/Objects.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/water/SwimmerMoves.h"
#include "tests/game/creature/land/PlayerFrameFixture.h"

#include <string>
#include <vector>

namespace primeval::testing {

// A player-driven swimmer on the frame fixture's test body: every bone field
// a bone of its own under the root, at rest, the thrust bone turned so that
// the swim direction is kDive (nose down and ahead), Ang_T 0.1, nothing
// under it but the medium the test sets with Medium().
class SwimmerTest : public PlayerFrameTest {
public:
    enum class Where { Submerged, Surface, Stranded, ShallowSurface, Air };

protected:
    // The swim direction the thrust bone is turned to: ahead (+z) and down.
    static constexpr engine::Vector3 kDive{0.0f, -0.6f, 0.8f};

    template <class T>
    T* MakeSwimmer(const std::vector<std::string>& states) {
        T* c = Make<T>(states);
        c->GetType().ForEachField([&](const engine::TypeInfo&, const engine::FieldInfo& f) {
            if (Creature::Bone* bone = c->BoneField(f.Name())) {
                engine::SceneObject* o = engine::SceneObject::Create(f.Name());
                o->SetParent(&c->Object(), false);
                *bone = o;
            }
        });
        AimThrust(*c, kDive);
        c->Ang_T = 0.1f;
        return c;
    }

    // Turns the thrust bone so that minus its thrust axis is `dir`.
    static void AimThrust(SwimmerFrame& c, const engine::Vector3& dir) {
        const swimmer::Traits& t = c.Traits();
        engine::SceneObject& bone = t.axisBone == "Head" ? *c.Head : **c.BoneField(t.axisBone);
        const engine::Vector3 axis = t.axis == swimmer::Traits::Axis::Right ? engine::Vector3::Right()
                                                                             : engine::Vector3::Up();
        bone.SetRotation(engine::Quaternion::FromToRotation(axis, -dir));
    }

    static void Medium(Creature& c, Where w) {
        c.IsInWater = w == Where::Submerged;
        c.IsOnWater = w == Where::Surface || w == Where::ShallowSurface;
        c.IsOnGround = w == Where::Stranded || w == Where::ShallowSurface;
    }

    static void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, const std::string& what) {
        EXPECT_NEAR(engine::Vector3::Distance(a, b), 0.0f, 1e-3f) << what << ": " << a.x << ", " << a.y << ", " << a.z;
    }
};

} // namespace primeval::testing
