#pragma once

#include "engine/scene/Asset.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader by name. Nothing is compiled: a shader carries its name, its level
// of detail limit and its default render queue; keywords switched on for every
// shader at once are global.
class Shader : public Asset {
    ENGINE_TYPE(Shader, Asset)
public:
    static constexpr int kGeometryQueue = 2000;

    // The one shader of this name in the run (made on first use).
    static std::shared_ptr<Shader> Find(std::string_view name);

    int MaximumLOD() const { return maximumLOD_; }
    void SetMaximumLOD(int lod) { maximumLOD_ = lod; }
    int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static int GlobalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);

    // Forgets the shaders and global keywords (each new world).
    static void ResetAll();

    static void Reflect(TypeBuilder<Shader>& t);

private:
    int maximumLOD_ = -1; // -1: no limit
    int renderQueue_ = kGeometryQueue;
};

} // namespace engine
