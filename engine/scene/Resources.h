#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Loads assets by resource path from the content folder: "Dinos/Troo" is
// content/Dinos/Troo.json (or .txt for a text asset). Each path loads once
// per run and every load returns the same shared object.
class Resources {
public:
    // The asset at `path` when it is a T, else null (a missing path or another
    // type logs a warning). Bad content raises ContentError naming file, object and field.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path, T::StaticType()));
    }
    static std::shared_ptr<Asset> LoadAsset(std::string_view path, const TypeInfo& type);
    // Every asset of type T under `folder` (recursively), ordered by path.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : LoadAllAssets(folder, T::StaticType())) out.push_back(std::dynamic_pointer_cast<T>(a));
        return out;
    }
    static std::vector<std::shared_ptr<Asset>> LoadAllAssets(std::string_view folder, const TypeInfo& type);
    static bool Exists(std::string_view path);
    // The file behind a resource path, or empty.
    static std::filesystem::path FileOf(std::string_view path);

    // Adds an asset made in code under a path, as if loaded from content (tests, generated data).
    static void Add(std::string path, std::shared_ptr<Asset> asset);

    static const std::filesystem::path& ContentFolder();
    // Forgets every loaded asset and reads from `contentFolder` from now on.
    static void Reset(std::filesystem::path contentFolder);
    // Reads content/ProjectSettings.json (layer names, first scene) when present.
    static void LoadProjectSettings();
    // The scene a run starts in ("firstScene" of the project settings), or empty.
    static const std::string& FirstScene();
};

} // namespace engine
