/*
 * Turns its object a little each frame, by an angle scaled with frame time.
 */
#include "game/services/feedback/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(AutoRotate)

void AutoRotate::Reflect(engine::TypeBuilder<AutoRotate>& t) {
    t.Field("m_Speed", &AutoRotate::m_Speed);
}

void AutoRotate::Update() {
    const float angle = m_Speed * engine::Time::DeltaTime();
    // At 30 degrees per second, a 0.1 s frame turns 3 degrees about each axis.
    Object().Rotate(engine::Vector3::Right(), angle, engine::Space::Self);
    Object().Rotate(engine::Vector3::Up(), angle, engine::Space::Self);
}
