/*
 * Tracks the size, depth bits and created state of a render target, plus one process-wide flag for
 * depth support.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/RunValues.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(RenderTexture)
ENGINE_RUN_VALUES(RenderTexture::ResetDeviceSupport)

namespace {
bool supportsDepth = true;
}

void RenderTexture::Reflect(TypeBuilder<RenderTexture>& t) {
    t.Field("depth", &RenderTexture::depth_);
}

RenderTexture::RenderTexture(int width, int height, int depth) : depth_(depth) {
    // The size belongs to the base class, so it cannot go in the initialiser list.
    width_ = width;
    height_ = height;
}

bool RenderTexture::Create() {
    // A 256 by 0 texture fails, and a failed call also clears an earlier success.
    created_ = width_ > 0 && height_ > 0;
    return created_;
}

bool RenderTexture::SupportsDepth() {
    return supportsDepth;
}

void RenderTexture::SetSupportsDepth(bool supported) {
    supportsDepth = supported;
}

void RenderTexture::ResetDeviceSupport() {
    supportsDepth = true;
}

} // namespace engine
