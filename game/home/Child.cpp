#include "game/home/Child.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

ENGINE_REGISTER(Child)

void Child::Reflect(engine::TypeBuilder<Child>& t) {
    t.Method("AddLevelExp", &Child::AddLevelExp);
    t.Method("SetBodySize", &Child::SetBodySize);
}

void Child::AddLevelExp(float value) {
    SeamLog::Record("Child.AddLevelExp", engine::FormatFloat(value));
}

void Child::SetBodySize() {
    SeamLog::Record("Child.SetBodySize");
}
