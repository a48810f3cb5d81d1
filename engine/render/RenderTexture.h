#pragma once

#include "engine/render/Texture.h"

namespace engine {

// A texture a camera renders into. Headless it holds its size, depth-buffer
// bits and whether it has been created.
class RenderTexture : public Texture {
    ENGINE_TYPE(RenderTexture, Texture)
public:
    RenderTexture() = default;
    RenderTexture(int width, int height, int depth);

    int Depth() const { return depth_; }
    bool IsPowerOfTwo() const { return powerOfTwo_; }
    void SetIsPowerOfTwo(bool value) { powerOfTwo_ = value; }
    bool Create();
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }

    // Whether the device can render depth into textures (true unless a test says otherwise).
    static bool SupportsDepth();
    static void SetSupportsDepth(bool supported);
    static void ResetDeviceSupport();

    static void Reflect(TypeBuilder<RenderTexture>& t);

private:
    int depth_ = 24;
    bool powerOfTwo_ = false;
    bool created_ = false;
};

} // namespace engine
