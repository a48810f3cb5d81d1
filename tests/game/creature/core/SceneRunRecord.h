#pragma once

#include "engine/core/Log.h"
#include "engine/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/PreferenceStore.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace primeval::testing {

// What a scene test compares between two runs of one timeline: every root
// object's place and turn, and every saved key with its values, hashed.
inline std::size_t SceneRunHash(engine::World& world) {
    std::ostringstream out;
    out.precision(9);
    std::vector<engine::SceneObject*> roots = world.ActiveScene().RootObjects();
    std::sort(roots.begin(), roots.end(),
              [](const engine::SceneObject* a, const engine::SceneObject* b) { return a->Name() < b->Name(); });
    for (const engine::SceneObject* o : roots) {
        const engine::Vector3 p = o->Position();
        const engine::Quaternion q = o->Rotation();
        out << o->Name() << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' ' << q.x << ' ' << q.y << ' ' << q.z << ' '
            << q.w << '\n';
    }
    const engine::PreferenceStore& prefs = *world.Prefs();
    for (const std::string& key : prefs.Keys())
        out << key << '=' << prefs.GetInt(key) << '/' << prefs.GetFloat(key) << '/' << prefs.GetString(key) << '\n';
    return std::hash<std::string>{}(out.str());
}

// The errors logged so far, a line each.
inline std::string LoggedErrors() {
    std::string out;
    for (const engine::LogLine& l : engine::Log::Lines())
        if (l.level == engine::LogLevel::Error) out += l.text + "\n";
    return out;
}

} // namespace primeval::testing
