#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class EngineObject;
class SceneObject;

// State of loading one content file: where we are (file, object path, field)
// for error messages, and the object references waiting for the whole file
// to be built before they can be resolved.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }

    // Raises ContentError naming the file, the object path and the field.
    [[noreturn]] void Fail(std::string_view message) const;
    std::string Where() const;

    class Scope {
    public:
        Scope(std::vector<std::string>& stack, std::string name) : stack_(stack) {
            stack_.push_back(std::move(name));
        }
        ~Scope() { stack_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::vector<std::string>& stack_;
    };
    [[nodiscard]] Scope Object(std::string name) { return Scope(objects_, std::move(name)); }
    [[nodiscard]] Scope Field(std::string name) { return Scope(fields_, std::move(name)); }

    // A reference to an object of this file, resolved by ResolveReferences once
    // every object exists. `assign` receives the object at `path` and returns
    // false when it is not of the expected kind (a component missing from it).
    void DeferReference(std::string path, std::function<bool(SceneObject&)> assign, std::string expected);

    // Resolves every deferred reference through `find` (a path to an object of
    // this file, null when there is none). Fails on the first that does not resolve.
    void ResolveReferences(const std::function<SceneObject*(std::string_view path)>& find);

private:
    struct Pending {
        std::string path;
        std::function<bool(SceneObject&)> assign;
        std::string expected;
        std::string where;
    };
    std::string file_;
    std::vector<std::string> objects_;
    std::vector<std::string> fields_;
    std::vector<Pending> pending_;
};

// Maps the objects of an original hierarchy to their copies while Instantiate
// copies fields; a handle to anything outside the copied hierarchy is kept.
class CopyContext {
public:
    void Add(const EngineObject* original, EngineObject* copy) { map_[original] = copy; }
    EngineObject* Map(EngineObject* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }

private:
    std::unordered_map<const EngineObject*, EngineObject*> map_;
};

} // namespace engine
