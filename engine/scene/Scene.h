#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its name and its root objects, in order. The world owns the
// scenes; the objects belong to their scene and are destroyed with it.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<SceneObject*>& RootObjects() const { return roots_; }
    // The object at `path` from a root ("Canvas/Panel"), or null.
    SceneObject* Find(std::string_view path) const;
    // Whether this is the scene of objects kept across scene loads.
    bool IsPersistent() const { return persistent_; }

private:
    friend class SceneObject;
    friend class World;
    std::string name_;
    std::vector<SceneObject*> roots_;
    bool persistent_ = false;
};

} // namespace engine
