/*
 * Renders a water plane's mirror image, blends the view into its underwater state and spawns
 * effects where creatures cross the surface. Start caches the camera, pool, renderer and normal
 * light direction that the later callbacks use. LateUpdate builds the reflection through a second
 * camera, while OnGUI measures how far the view is submerged and stores it in screenWaterY.
 * TimeColor is called from both and reads that value, so LateUpdate works with the one left by the
 * latest OnGUI pass. The trigger callbacks meet in CrossSurface, which paces ripples with the
 * surface's own clock.
 */
#include "game/services/water/WaterSurface.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/RunValues.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAddons.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolManager.h"
#include "platform/sky/SkyControl.h"

#include <cmath>

ENGINE_REGISTER(WaterSurface)

bool WaterSurface::s_InsideWater = false;

// The flag is static, so all surfaces share it: if it stayed true, RenderReflection would return
// at once for every one of them.
void WaterSurface::ResetRunValues() {
    s_InsideWater = false;
}
ENGINE_RUN_VALUES(&WaterSurface::ResetRunValues)

void WaterSurface::Reflect(engine::TypeBuilder<WaterSurface>& t) {
    t.Field("cam", &WaterSurface::cam);
    t.Field("WaterMaterial", &WaterSurface::WaterMaterial);
    t.Field("WaterQuality", &WaterSurface::WaterQuality);
    t.Field("EdgeBlend", &WaterSurface::EdgeBlend);
    t.Field("GerstnerDisplace", &WaterSurface::GerstnerDisplace);
    t.Field("DisablePixelLights", &WaterSurface::DisablePixelLights);
    t.Field("ReflectionSize", &WaterSurface::ReflectionSize);
    t.Field("ClipPlaneOffset", &WaterSurface::ClipPlaneOffset);
    t.Field("ReflectLayers", &WaterSurface::ReflectLayers);
    t.Field("DirectionalLight", &WaterSurface::DirectionalLight);
    // The size is listed here but the texture and the camera map are not. CreateWaterObjects
    // therefore also tests the texture itself, and a matching size alone never counts as a
    // finished texture.
    t.Field("m_OldReflectionTextureSize", &WaterSurface::m_OldReflectionTextureSize);
    t.Field("UnderwaterEffect", &WaterSurface::UnderwaterEffect);
    t.Field("Underwater", &WaterSurface::Underwater);
    t.Field("LightCookie", &WaterSurface::LightCookie);
    t.Field("defaultFogColor", &WaterSurface::defaultFogColor);
    t.Field("defaultRefleColor", &WaterSurface::defaultRefleColor);
    t.Field("defaultFogDensity", &WaterSurface::defaultFogDensity);
    t.Field("defaultLightDir", &WaterSurface::defaultLightDir);
    t.Field("UnderwaterDensity", &WaterSurface::UnderwaterDensity);
    t.Field("screenWaterY", &WaterSurface::screenWaterY);
    t.Field("ParticlesEffect", &WaterSurface::ParticlesEffect);
    t.Field("ripples", &WaterSurface::ripples);
    t.Field("splash", &WaterSurface::splash);
    t.Field("Largesplash", &WaterSurface::Largesplash);
    t.Field("count", &WaterSurface::count);
    t.Field("sunflare", &WaterSurface::sunflare);
    t.Field("EffetPool", &WaterSurface::EffetPool);
    t.Field("waterRender", &WaterSurface::waterRender);
    t.Field("Setvec3", &WaterSurface::Setvec3);
    t.Field("UnderEffect", &WaterSurface::UnderEffect);
    t.Field("ShowWaterFog", &WaterSurface::ShowWaterFog);
    t.Field("UnderWaterFog", &WaterSurface::UnderWaterFog);
    t.Field("SkyControl", &WaterSurface::SkyControl);
    t.Field("CurrentTime", &WaterSurface::CurrentTime);
}

// Any of these lookups may come back empty; the later methods test each reference before use. The
// light's direction has to be stored before OnGUI first turns the light downward, because
// surfacing restores it from defaultLightDir.
void WaterSurface::Start() {
    cam = engine::Camera::Main();
    if (cam && ShowWaterFog) UnderEffect = cam->Object().Find(Names::UnderWaterOverlay);
    if (DirectionalLight) defaultLightDir = DirectionalLight->Object().Forward();
    if (cam) sunflare = cam->GetComponent<engine::FlareLayer>();
    EffetPool = platform::pool::PoolManager::Find("EffectPool");
    waterRender = GetComponent<engine::MeshRenderer>();
}

// ---- reflection

namespace {
// Marks a reflection render in progress for its scope, so an error in one render
// does not leave every later one skipped.
struct InsideWaterScope {
    InsideWaterScope() { WaterSurface::s_InsideWater = true; }
    ~InsideWaterScope() { WaterSurface::s_InsideWater = false; }
    InsideWaterScope(const InsideWaterScope&) = delete;
    InsideWaterScope& operator=(const InsideWaterScope&) = delete;
};

// Restores the per-pixel light count it found.
struct PixelLightScope {
    // Read by the member initialiser, which runs before the constructor body, so it holds the
    // count from before the change to 0.
    int saved = engine::QualitySettings::PixelLightCount();
    bool changed = false;
    explicit PixelLightScope(bool disable) {
        if (disable) {
            engine::QualitySettings::SetPixelLightCount(0);
            changed = true;
        }
    }
    ~PixelLightScope() {
        if (changed) engine::QualitySettings::SetPixelLightCount(saved);
    }
    PixelLightScope(const PixelLightScope&) = delete;
    PixelLightScope& operator=(const PixelLightScope&) = delete;
};

// Gives the limit passed to SetMaximumLOD. Low shares the final return with any value outside the
// enumerators, so the function always has a result.
int ShaderLod(WaterQuality quality) {
    switch (quality) {
    case WaterQuality::High:
        return 501;
    case WaterQuality::Medium:
        return 301;
    case WaterQuality::Low:
        break;
    }
    return 201;
}

// Enables one keyword of the pair and disables the other, so a change of setting never leaves both
// variants on.
void SwitchKeywords(bool on, const char* onKeyword, const char* offKeyword) {
    engine::Shader::EnableKeyword(on ? onKeyword : offKeyword);
    engine::Shader::DisableKeyword(on ? offKeyword : onKeyword);
}

std::uint64_t IdOf(const engine::EngineObject& object) {
    return object.Id().index;
}
} // namespace

void WaterSurface::LateUpdate() {
    RenderReflection();
}

// Order matters here: the s_InsideWater test must come before this call raises the flag itself,
// the reflection camera must exist before its modes are copied, and its view matrix must be set
// before the clip plane is computed from it.
void WaterSurface::RenderReflection() {
    if (!waterRender || !waterRender->IsVisible() || !WaterMaterial || !cam || s_InsideWater) return;
    engine::Camera& source = *cam;
    if (const auto& shader = WaterMaterial->GetShader()) shader->SetMaximumLOD(ShaderLod(WaterQuality));
    if (DirectionalLight) {
        const engine::Vector3 dir = DirectionalLight->Object().Forward();
        // w is 0 because this is a direction, not a point. While OnGUI holds the light downward
        // for the underwater view, the shader receives that downward direction too.
        WaterMaterial->SetVector(Names::LightDir, {dir.x, dir.y, dir.z, 0.0f});
    }
    if (SkyControl) TimeColor();
    const bool edgeBlend = engine::RenderTexture::SupportsDepth() && EdgeBlend;
    SwitchKeywords(edgeBlend, Names::EdgeBlendOn, Names::EdgeBlendOff);
    // The depth bit is OR-ed in so that depth modes already requested on the camera stay on.
    if (edgeBlend) source.SetDepthTextureMode(source.GetDepthTextureMode() | engine::DepthTextureMode::Depth);
    SwitchKeywords(GerstnerDisplace, Names::DisplaceOn, Names::DisplaceOff);

    // Both scope objects last until the function returns and are destroyed in reverse order: the
    // pixel light count is restored first, then the flag is cleared.
    InsideWaterScope inside;
    engine::Camera* reflection = nullptr;
    CreateWaterObjects(source, reflection);
    const engine::Vector3 p = Object().Position();
    const engine::Vector3 n = Object().Up();
    PixelLightScope lights(DisablePixelLights);
    UpdateCameraModes(source, *reflection);

    // Plane constant for n . x + d = 0, shifted along the normal by ClipPlaneOffset. With an
    // upward normal, a surface at y = 2 and an offset of 0.07, d is -2.07 and the mirror lies at y
    // = 2.07.
    const float d = -engine::Vector3::Dot(n, p) - ClipPlaneOffset;
    const engine::Matrix4x4 R = CalculateReflectionMatrix({n.x, n.y, n.z, d});
    // With column vectors the rightmost matrix acts first: a world point is mirrored, then seen
    // through the source camera's view.
    reflection->SetWorldToCameraMatrix(source.WorldToCameraMatrix() * R);
    engine::SceneObject& eye = reflection->Object();
    eye.SetPosition(R.MultiplyPoint(source.Object().Position()));
    const engine::Vector3 euler = source.Object().EulerAngles();
    eye.SetEulerAngles({-euler.x, euler.y, euler.z});

    // The clip plane is in the reflection camera's space, while the projection comes from the
    // source camera. Clipping at the plane keeps geometry below the water from appearing in the
    // mirror image.
    reflection->SetProjectionMatrix(source.CalculateObliqueMatrix(CameraSpacePlane(*reflection, p, n)));
    // Clears bit 4, the water layer, from the mask whatever ReflectLayers contains.
    reflection->SetCullingMask(static_cast<int>(ReflectLayers) & ~(1 << kWaterLayer));
    reflection->SetTargetTexture(m_ReflectionTexture);
    // Mirrored, the faces turn inside out; nothing is drawn here, so only the render is made.
    reflection->Render();
    if (auto material = waterRender->SharedMaterial()) material->SetTexture(Names::ReflectionTex, m_ReflectionTexture);
}

// Builds I - 2nn^T with the translation -2dn, which requires a unit-length normal. For n = (0, 1,
// 0) and d = -2.07 the y row becomes -1 with translation 4.14, so y = 5 maps to -0.86, as far
// below 2.07 as 5 is above it.
engine::Matrix4x4 WaterSurface::CalculateReflectionMatrix(const engine::Vector4& plane) {
    engine::Matrix4x4 r;
    const float n[3] = {plane.x, plane.y, plane.z};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            r(row, column) = (row == column ? 1.0f : 0.0f) - 2.0f * n[row] * n[column];
        r(row, 3) = -2.0f * plane.w * n[row];
        r(3, row) = 0.0f;
    }
    r(3, 3) = 1.0f;
    return r;
}

// Returns the plane as (normal, distance) in the camera's space. It uses the same ClipPlaneOffset
// as the reflection matrix, so the mirror and the clip plane coincide; change both together.
engine::Vector4 WaterSurface::CameraSpacePlane(const engine::Camera& camera, const engine::Vector3& pos,
                                               const engine::Vector3& normal) const {
    const engine::Matrix4x4 m = camera.WorldToCameraMatrix();
    const engine::Vector3 q = m.MultiplyPoint(pos + normal * ClipPlaneOffset);
    const engine::Vector3 dir = m.MultiplyVector(normal).Normalized();
    return {dir.x, dir.y, dir.z, -engine::Vector3::Dot(q, dir)};
}

// Copied on every render, not just at creation, because OnGUI changes the source camera's clear
// flags and background as the view goes under and comes back.
void WaterSurface::UpdateCameraModes(const engine::Camera& source, engine::Camera& reflection) const {
    reflection.SetClearFlags(source.ClearFlags());
    reflection.SetBackgroundColor(source.BackgroundColor());
    reflection.SetFarClipPlane(source.FarClipPlane());
    reflection.SetNearClipPlane(source.NearClipPlane());
    reflection.SetOrthographic(source.Orthographic());
    reflection.SetFieldOfView(source.FieldOfView());
    reflection.SetAspect(source.Aspect());
    reflection.SetOrthographicSize(source.OrthographicSize());
}

// Leaves `reflection` set to a usable camera on both paths. A size change replaces only the
// texture; existing cameras are kept, since RenderReflection assigns the target texture each time.
void WaterSurface::CreateWaterObjects(engine::Camera& source, engine::Camera*& reflection) {
    const std::string id = std::to_string(IdOf(*this));
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != ReflectionSize) {
        if (m_ReflectionTexture) m_ReflectionTexture->Release();
        m_ReflectionTexture = std::make_shared<engine::RenderTexture>(ReflectionSize, ReflectionSize, 16);
        m_ReflectionTexture->SetName(Names::TexturePrefix + id);
        m_ReflectionTexture->SetIsPowerOfTwo(true);
        m_ReflectionTexture->Create();
        m_OldReflectionTextureSize = ReflectionSize;
    }
    auto found = m_ReflectionCameras.find(IdOf(source));
    // An entry whose camera has been destroyed tests false, so a new camera is made and overwrites
    // it below.
    if (found != m_ReflectionCameras.end() && found->second) {
        reflection = found->second.Get();
        return;
    }
    engine::SceneObject* eye =
        engine::SceneObject::Create("Water Refl Camera id" + id + " for " + std::to_string(IdOf(source)));
    reflection = eye->AddComponent<engine::Camera>();
    eye->AddComponent<engine::Skybox>();
    reflection->SetEnabled(false); // renders on demand only
    eye->SetPositionAndRotation(Object().Position(), Object().Rotation());
    eye->AddComponent<engine::FlareLayer>();
    m_ReflectionCameras[IdOf(source)] = reflection;
}

// Frees everything CreateWaterObjects made. The next reflection render finds no texture and no
// camera entry and builds both again.
void WaterSurface::OnDisable() {
    if (m_ReflectionTexture) m_ReflectionTexture->Release();
    m_ReflectionTexture.reset();
    m_OldReflectionTextureSize = 0;
    for (auto& [source, reflection] : m_ReflectionCameras)
        if (reflection) engine::DestroyImmediate(&reflection->Object());
    m_ReflectionCameras.clear();
}

// ---- colours of the time of day and the underwater view

float WaterSurface::DaylightAlpha(int hours, int minutes, float a) {
    const int minute = hours * 60 + minutes;
    const int t = hours < 12 ? minute : 1440 - minute;
    return engine::Mathf::Clamp(a * static_cast<float>(t) / 720.0f, 0.0f, 1.0f);
}

// Uses WaterMaterial without a test, so callers must check it first, as TimeColor and OnGUI do.
void WaterSurface::SetReflectionColor(const engine::Color& color) {
    WaterMaterial->SetColor(Names::ReflectionColor, color);
}

// Requires SkyControl to be set; both callers test it. The overlay part comes before the minute
// test so that it reacts on every call, not once per game minute.
void WaterSurface::TimeColor() {
    // The base alpha stays at 0.5 up to a screenWaterY of 8 and then grows with depth: 12 gives
    // 0.75, 16 gives 1.
    const float a = UnderwaterEffect ? engine::Mathf::Clamp(screenWaterY / kScreenYLimit, 0.5f, 1.0f) : 0.5f;
    if (ShowWaterFog && cam) {
        const float height = Object().Position().y, eye = cam->Object().Position().y;
        // UnderWaterFog remembers the current side, so the overlay is switched only on a crossing.
        // An eye exactly at water height counts as under.
        if (UnderWaterFog && eye > height) {
            UnderWaterFog = false;
            if (UnderEffect) UnderEffect->SetActive(false);
        } else if (!UnderWaterFog && eye <= height) {
            UnderWaterFog = true;
            if (UnderEffect) UnderEffect->SetActive(true);
        }
    }
    const platform::sky::SkyControl& sky = *SkyControl;
    const int minute = sky.Hours() * 60 + sky.Minutes();
    // Within one minute only the first call changes the colour, so a new depth value reaches the
    // alpha when the minute next changes.
    if (minute == CurrentTime || !WaterMaterial) return;
    CurrentTime = minute;
    engine::Color color = WaterMaterial->GetColor(Names::ReflectionColor);
    color.a = DaylightAlpha(sky.Hours(), sky.Minutes(), a);
    SetReflectionColor(color);
}

// Finds where the water line falls between the bottom and top of the view. With lower = 1, upper =
// 3 and water at 2 the result is 0.5, half the screen. Values above 1 mean the line is past the
// top: 0, 1 and water at 4 give 4. Negative values mean it is below the bottom.
float WaterSurface::ScreenWaterY(float lower, float upper, float waterY, float cameraY) {
    // A camera looking straight down or up sees the whole screen on one side of the line.
    if (lower == upper) return cameraY <= waterY ? kScreenYLimit : -kScreenYLimit;
    return engine::Mathf::Clamp((lower - waterY) / (lower - upper), -kScreenYLimit, kScreenYLimit);
}

void WaterSurface::OnGUI() {
    if (!UnderwaterEffect || !cam) return;
    engine::Camera& eye = *cam;
    const float near = eye.NearClipPlane();
    auto heightAt = [&](float x, float y) { return eye.ViewportToWorldPoint({x, y, near}).y; };
    // Each screen edge is represented by the lower of its two near-plane corners, since a rolled
    // camera puts them at different heights.
    const float b = std::min(heightAt(0.0f, 0.0f), heightAt(1.0f, 0.0f));
    const float u = std::min(heightAt(0.0f, 1.0f), heightAt(1.0f, 1.0f));
    const float waterY = Object().Position().y;
    screenWaterY = ScreenWaterY(b, u, waterY, eye.Object().Position().y);

    const float under = engine::Mathf::Clamp01(screenWaterY);
    const engine::Color base = WaterMaterial ? WaterMaterial->GetColor(Names::BaseColor) : defaultRefleColor;
    // Two blends: the outer one reaches full strength once the water line is at the top of the
    // screen, the inner one moves on toward the water's base colour with depth. At screenWaterY =
    // 4 the fog is a quarter of the way from defaultRefleColor to the base. At or below 0 the
    // outer weight is 0, leaving defaultFogColor.
    const engine::Color fog = engine::Color::Lerp(
        defaultFogColor, engine::Color::Lerp(defaultRefleColor, base, screenWaterY / kScreenYLimit), under);
    engine::RenderSettings::SetFogColor(fog);
    engine::RenderSettings::SetFogDensity(engine::Mathf::Lerp(defaultFogDensity, UnderwaterDensity, under));
    eye.SetBackgroundColor(fog);

    const bool isUnder = screenWaterY > kUnderwaterThreshold;
    if (!SkyControl) {
        if (WaterMaterial) SetReflectionColor(isUnder ? fog : defaultRefleColor);
    } else {
        TimeColor();
    }
    // Without an underwater sound the fog and colours above still apply, but the flare, clear
    // flags, light direction and caustics are left alone.
    if (!Underwater) return;
    engine::AudioSource& sound = *Underwater;
    if (isUnder) {
        // The playing sound doubles as the record of being underwater: the entry steps run when it
        // is silent, and the surfacing steps below run only if it is still playing.
        if (!sound.IsPlaying()) {
            sound.Play();
            if (sunflare) sunflare->SetEnabled(false);
            eye.SetClearFlags(engine::CameraClearFlags::SolidColor);
            if (DirectionalLight) DirectionalLight->Object().SetForward(engine::Vector3::Down());
        }
        if (DirectionalLight && !LightCookie.empty()) {
            const auto frames = static_cast<float>(LightCookie.size());
            // Steps through the cookies at 16 per second and wraps around. With 8 cookies at time
            // 1.3, 20.8 modulo 8 is 4.8, so index 4 is used.
            const auto frame = static_cast<std::size_t>(
                std::floor(std::fmod(engine::Time::FixedTime() * kCausticFrameRate, frames)));
            DirectionalLight->SetCookie(LightCookie[std::min(frame, LightCookie.size() - 1)]);
        }
    } else if (sound.IsPlaying()) {
        sound.Stop();
        if (sunflare) sunflare->SetEnabled(true);
        eye.SetClearFlags(engine::CameraClearFlags::Skybox);
        if (DirectionalLight) {
            DirectionalLight->Object().SetForward(defaultLightDir);
            DirectionalLight->SetCookie(nullptr);
        }
    }
}

// ---- ripples and splashes

void WaterSurface::OnTriggerEnter(engine::Collider& other) {
    CrossSurface(other, true);
}

void WaterSurface::OnTriggerStay(engine::Collider& other) {
    CrossSurface(other, false);
}

void WaterSurface::OnTriggerExit(engine::Collider& other) {
    CrossSurface(other, true);
}

// Each early return leaves `count` running, and only an effect that was really spawned resets it.
// A creature that has been still can therefore ripple as soon as it moves, if enough time has
// built up.
void WaterSurface::CrossSurface(engine::Collider& other, bool isSplash) {
    if (!ParticlesEffect) return;
    count += engine::Time::FixedDeltaTime();
    // The collider may belong to a body part, while the creature's components and tag are looked
    // up on the root of its hierarchy.
    engine::SceneObject& root = *other.Object().Root();
    if (!root.GetComponent<engine::Rigidbody>() || !root.CompareTag(Names::CreatureTag)) return;
    Creature* creature = root.GetComponent<Creature>();
    if (!creature) return;
    const float waterY = Object().Position().y;
    // Written before the visibility test, so creatures out of view also learn the water height.
    creature->waterY = waterY;
    if (!creature->IsVisible) return;
    // The wait is 0 to 9 seconds of accumulated time, taken from the creature's loop value: 37
    // asks for 7, 40 for none.
    if (!isSplash && count < static_cast<float>(creature->loop % kRipplePeriods)) return;
    const engine::Vector3 at = other.Object().Position();
    Setvec3 = {at.x, waterY, at.z};
    auto* body = root.GetComponentInChildren<engine::SkinnedMeshRenderer>();
    if (!body) return;
    const engine::Bounds bounds = body->GetBounds();
    // The touching part's position, moved to water height, must lie inside the body's bounds;
    // otherwise the mesh does not reach the surface there and no effect is shown.
    if (!bounds.Contains(Setvec3)) return;
    const bool moving = (creature->anm && creature->anm->GetInteger(Names::MoveParameter) != 0) ||
                        creature->OnJump || creature->OnAttack || (creature->CanFly && creature->IsOnLevitation);
    if (!moving) return;
    const engine::AssetRef<engine::Template>* effect = &ripples;
    if (isSplash) {
        if (creature->IsOnGround && !creature->OnJump) {
            effect = &ripples; // wading in: ripples, no sound
        } else {
            effect = &splash;
            const float pitch = engine::Random::Range(kSplashMin, kSplashMax);
            const float volume = engine::Random::Range(kSplashMin, kSplashMax);
            // The splash sound uses the creature's second audio source, so a creature with fewer
            // than two splashes silently.
            if (creature->source.size() > 1 && creature->source[1]) {
                engine::AudioSource& voice = *creature->source[1];
                voice.SetPitch(pitch);
                voice.PlayOneShot(Largesplash, volume);
            }
        }
    }
    if (!*effect || !EffetPool) return;
    platform::pool::Pool& pool = *EffetPool;
    // Placed under the centre of the whole body rather than at the touching part, and lifted by
    // kEffectLift above the water plane.
    engine::SceneObject* shown =
        pool.Spawn(*effect, {bounds.center.x, waterY + kEffectLift, bounds.center.z},
                   engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    if (!shown) return;
    // Scales with the diagonal of the bounds: a 3 x 4 x 12 body has a diagonal of 13 and gets a
    // scale of 1.3.
    const float scale = bounds.Size().Magnitude() / 10.0f;
    shown->SetLocalScale({scale, scale, scale});
    pool.Despawn(shown, kEffectLife);
    count = 0.0f;
}
