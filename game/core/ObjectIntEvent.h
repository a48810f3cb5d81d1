#pragma once

#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"

// An event carrying an object and a whole number: the combat component raises
// its received-damage event with the dealer's object and the damage dealt.
using ObjectIntEvent = engine::Event<engine::SceneObject*, int>;
