/*
 * Rereads the parent's children and places them again on each update, so the row follows added or
 * removed children.
 */
#include "game/services/world/TestLine.h"

#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(TestLine)

void TestLine::Reflect(engine::TypeBuilder<TestLine>& t) {
    t.Field("ParentSet", &TestLine::ParentSet);
    t.Field("Dinos", &TestLine::Dinos);
    t.Field("Distance", &TestLine::Distance);
}

void TestLine::Update() {
    if (!ParentSet) return;
    Dinos.assign(ParentSet->Children().begin(), ParentSet->Children().end());
    // With a Distance of 2 the fourth child (i = 3) stands at x = 106.
    for (std::size_t i = 0; i < Dinos.size(); ++i)
        Dinos[i]->SetPosition({Distance * static_cast<float>(i) + kRowStartX, 0.0f, kRowZ});
}
