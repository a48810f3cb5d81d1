/*
 * Builds error locations from the open object and field scopes, and holds object references back
 * until they can be looked up. Loading first queues them with DeferReference; ResolveReferences
 * must follow once the objects exist and while the fields to fill are still alive.
 */
#include "engine/scene/LoadContext.h"

#include "engine/core/Error.h"

namespace engine {

// Gives, for example, "a.json: object 'Root/Arm', field 'size'". Empty stacks are left out.
std::string LoadContext::Where() const {
    std::string where = file_;
    if (!objects_.empty()) {
        where += ": object '";
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (i) where += '/';
            where += objects_[i];
        }
        where += "'";
    }
    if (!fields_.empty()) {
        where += objects_.empty() ? ": field '" : ", field '";
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (i) where += '.';
            where += fields_[i];
        }
        where += "'";
    }
    return where;
}

void LoadContext::Fail(std::string_view message) const {
    throw ContentError(Where() + ": " + std::string(message));
}

void LoadContext::DeferReference(std::string path, std::function<bool(SceneObject&)> assign,
                                 std::string expected) {
    // The location is taken now, because the scopes will have closed by the time the reference is
    // resolved.
    pending_.push_back({std::move(path), std::move(assign), std::move(expected), Where()});
}

void LoadContext::ResolveReferences(const std::function<SceneObject*(std::string_view path)>& find) {
    // Moving the list out leaves the context empty even if a lookup throws, and keeps the loop
    // valid if a callback queues another reference.
    std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    for (Pending& p : pending) {
        SceneObject* target = find(p.path);
        if (!target) throw ContentError(p.where + ": no object at path '" + p.path + "'");
        if (!p.assign(*target))
            throw ContentError(p.where + ": object at path '" + p.path + "' has no " + p.expected);
    }
}

} // namespace engine
