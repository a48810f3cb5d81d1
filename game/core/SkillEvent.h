#pragma once

#include "engine/core/Event.h"

class Skill;

// An event carrying a skill: the skill container raises its cast started and
// cast finished events with it.
using SkillEvent = engine::Event<Skill*>;
