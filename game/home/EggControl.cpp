/*
 * Takes a child from purchase to birth as a chain of timed steps around one nest. HatchEggs starts
 * a purchase with DelaySpawnEgg or DelaySpawnChild, while Start leads through InitChildState to an
 * egg left from an earlier run. Both egg paths meet in StartCountdown, whose repeated CheckTime
 * ends in StartHatch. dinoData and BornStartTime carry the current child through these steps, so
 * both must be set before StartCountdown, and one egg is counted down at a time.
 */
#include "game/home/EggControl.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "game/home/UIHomeScene.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/camera/CameraStateManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/controls/Controls.h"

#include <cmath>
#include <cstdio>

ENGINE_REGISTER(EggControl)

void EggControl::Reflect(engine::TypeBuilder<EggControl>& t) {
    t.Field("Childs", &EggControl::Childs);
    t.Field("EggUI", &EggControl::EggUI);
    t.Field("Egg", &EggControl::Egg);
    t.Field("EggAni", &EggControl::EggAni);
    t.Field("DinoNest", &EggControl::DinoNest);
    t.Field("Text_DinoName", &EggControl::Text_DinoName);
    t.Field("Text_BornTime", &EggControl::Text_BornTime);
    t.Field("Image_Time", &EggControl::Image_Time);
    t.Field("EggBroken", &EggControl::EggBroken);
    t.Field("IsSpawnByEgg", &EggControl::IsSpawnByEgg);
    t.Field("SleepId", &EggControl::SleepId);
    t.Field("IdleName", &EggControl::IdleName);
    t.Field("PartnerCreature", &EggControl::PartnerCreature);
    t.Field("BornMaxTime", &EggControl::BornMaxTime);
    // Invoke, InvokeRepeating and CancelInvoke refer to these two methods by string, so a rename
    // has to change those calls too.
    t.Method("InitChildState", &EggControl::InitChildState);
    t.Method("CheckTime", &EggControl::CheckTime);
}

namespace {
namespace Param {
// Move and Idle are set as ints, Turn and Pitch as floats and OnGround as a bool, so the partner's
// animator parameters must agree in name and type.
constexpr const char* Move = "Move";
constexpr const char* Turn = "Turn";
constexpr const char* Idle = "Idle";
constexpr const char* Pitch = "Pitch";
constexpr const char* OnGround = "OnGround";
} // namespace Param
} // namespace

void EggControl::Awake() {
    BornStartTime = engine::DeviceClock::Now();
}

void EggControl::Start() {
    if (SpawnManager::Instance && SpawnManager::Instance->IsInit)
        InitChildState();
    else
        Invoke("InitChildState", kInitRetry);
}

engine::DateTime EggControl::LayingTime(Home::ChildData& data) {
    engine::DateTime laid;
    if (engine::DateTime::FromText(data.EggTime(), laid)) return laid;
    laid = engine::DeviceClock::Now();
    engine::Log::Warning("EggControl: the egg time '" + data.EggTime() + "' of child '" + data.ID +
                         "' cannot be read; its countdown starts again from " + laid.ToText());
    // Storing the new time lets the next call for this record read it back, so InitChildState and
    // HatchEggsNow count from the same start although each calls LayingTime.
    data.SetEggTime(laid.ToText());
    return laid;
}

void EggControl::InitChildState() {
    for (const engine::AssetRef<Home::ChildData>& record : Childs) {
        if (!record || !record->IsEgg()) continue;
        Home::ChildData& data = *record;
        // With IsSpawnByEgg clear, the loop goes on and spawns each egg record; with it set, the
        // first egg found ends the method.
        if (!IsSpawnByEgg) {
            data.SetIsEgg(false);
            SpawnManager::Instance->SpawnChild(record);
            continue;
        }
        const double elapsed = engine::DeviceClock::SecondsSince(LayingTime(data));
        // With BornMaxTime at 129, an egg laid 200 seconds ago puts its child on the nest without
        // the breaking animation, while one laid 60 seconds ago resumes with 69 seconds left.
        if (elapsed >= BornMaxTime) {
            data.SetIsEgg(false);
            SpawnManager::Instance->SpawnChild(record, DinoNest->Position());
        } else {
            HatchEggsNow(record);
        }
        return;
    }
}

void EggControl::HatchEggsNow(const engine::AssetRef<Home::ChildData>& data) {
    dinoData = data;
    BornStartTime = LayingTime(engine::Require(data.get(), "EggControl: the child record"));
    StartCountdown();
}

void EggControl::StartCountdown() {
    Egg->SetActive(true);
    EggUI->SetActive(true);
    Text_DinoName->SetText(dinoData->ChildName());
    // The repeat is scheduled before the direct call because CheckTime cancels it when the time is
    // already up. In the other order the repeat would outlive that cancel and start StartHatch a
    // second time.
    InvokeRepeating("CheckTime", kCheckPeriod, kCheckPeriod);
    CheckTime();
}

void EggControl::HatchEggs(const engine::AssetRef<Home::ChildData>& Data) {
    // A purchase made during a running sequence replaces it: waiting coroutines end and pending
    // calls are dropped before dinoData changes under them.
    StopAllCoroutines();
    CancelInvoke();
    PartnerCreature = Home::UIHomeScene::Instance ? Home::UIHomeScene::Instance->PartnerCreature.Get() : nullptr;
    dinoData = Data;
    StartCoroutine(IsSpawnByEgg ? DelaySpawnEgg() : DelaySpawnChild());
}

std::string EggControl::CountdownText(int remaining) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", remaining / 60, remaining % 60);
    return text;
}

void EggControl::CheckTime() {
    const double elapsed = engine::DeviceClock::SecondsSince(BornStartTime);
    // After 9.7 seconds of 129 the cast drops the fraction, so 120 remain, the text reads 02:00
    // and the fill is about 0.08. At exactly 129 the text is 00:00 and hatching waits for the next
    // check.
    if (elapsed <= BornMaxTime) {
        const int remaining = BornMaxTime - static_cast<int>(elapsed);
        Text_BornTime->SetText(CountdownText(remaining));
        Image_Time->SetFillAmount(static_cast<float>(elapsed / BornMaxTime));
        return;
    }
    Text_BornTime->SetText(CountdownText(0));
    CancelInvoke("CheckTime");
    StartCoroutine(StartHatch());
}

// PartnerCreature is dereferenced directly, so callers test it first; they also test the result,
// which is null when no animator is found.
engine::Animator* EggControl::PartnerAnimator() const {
    engine::SceneObject& partner = PartnerCreature->Object();
    if (auto* own = partner.GetComponent<engine::Animator>()) return own;
    return partner.GetComponentInChildren<engine::Animator>();
}

void EggControl::SetPartnerKinematic(bool kinematic) const {
    if (auto* body = PartnerCreature->Object().GetComponent<engine::Rigidbody>()) body->SetIsKinematic(kinematic);
}

void EggControl::StopPartner() const {
    if (!PartnerCreature) return;
    PartnerCreature->SetEnabled(false);
    if (engine::Animator* anm = PartnerAnimator()) {
        anm->SetInteger(Param::Move, 0);
        anm->SetFloat(Param::Turn, 0.0f);
    }
}

// Undoes the freeze in reverse order: physics takes the body back before the partner's own control
// resumes.
void EggControl::ReleasePartner() const {
    if (!PartnerCreature) return;
    SetPartnerKinematic(false);
    PartnerCreature->SetEnabled(true);
}

void EggControl::BackToMap() const {
    if (CameraStateManager::Instance) CameraStateManager::Instance->SetMapCameraVisible();
    platform::controls::Controls::SetTouchControlsEnabled(true);
}

// The partner's steps are skipped when the scene has no partner (or it is gone
// meanwhile): the egg is still laid and hatches.
engine::Coroutine EggControl::DelaySpawnEgg() {
    Home::ChildData& data = engine::Require(dinoData.get(), "EggControl: the child record");
    // The flag and laying time are written before the first wait, so InitChildState can resume an
    // egg listed in Childs if the scene ends midway. From here the pose comes at 1 second, the egg
    // at 9, the partner's release at 11 and the map at 16.
    data.SetIsEgg(true);
    BornStartTime = engine::DeviceClock::Now();
    data.SetEggTime(BornStartTime.ToText());
    StopPartner();
    co_await engine::WaitForSeconds(1.0f);

    if (CameraStateManager::Instance) CameraStateManager::Instance->SetEggCameraVisible();
    if (PartnerCreature) {
        Creature& partner = *PartnerCreature;
        partner.Object().SetPositionAndRotation(DinoNest->Position(), DinoNest->Rotation());
        if (engine::Animator* anm = PartnerAnimator()) {
            if (partner.CanFly || partner.CanSwim) {
                anm->SetFloat(Param::Pitch, 0.0f);
                anm->SetBool(Param::OnGround, true);
            }
            if (!IdleName.empty()) anm->Play(IdleName);
            anm->SetInteger(Param::Idle, SleepId);
        }
        SetPartnerKinematic(true);
    }
    co_await engine::WaitForSeconds(8.0f);

    // BornStartTime is already about 9 seconds old here, so a 129-second incubation first shows
    // about 02:00.
    StartCountdown();
    if (PartnerCreature)
        if (engine::Animator* anm = PartnerAnimator()) {
            anm->SetInteger(Param::Idle, 0);
            anm->SetInteger(Param::Move, 1);
        }
    co_await engine::WaitForSeconds(2.0f);

    ReleasePartner();
    co_await engine::WaitForSeconds(5.0f);

    BackToMap();
}

// The pose comes at 1 second, the birth at 5, the release at 7 and the map at 9, with no
// countdown. The egg flag stays set until SpawnChild has run, so before that InitChildState would
// still take the record as unborn.
engine::Coroutine EggControl::DelaySpawnChild() {
    Home::ChildData& data = engine::Require(dinoData.get(), "EggControl: the child record");
    data.SetIsEgg(true);
    StopPartner();
    co_await engine::WaitForSeconds(1.0f);

    if (PartnerCreature) {
        Creature& partner = *PartnerCreature;
        if (CameraStateManager::Instance) CameraStateManager::Instance->SetPartnerCameraVisible(&partner.Object());
        partner.Object().SetRotation(engine::Quaternion::Identity());
        if (engine::Animator* anm = PartnerAnimator()) {
            if (partner.CanFly) {
                anm->SetFloat(Param::Pitch, 0.0f);
                anm->SetBool(Param::OnGround, true);
            } else if (partner.CanSwim) {
                anm->SetFloat(Param::Pitch, 0.0f);
            }
            if (!IdleName.empty()) anm->Play(IdleName);
            anm->SetInteger(Param::Idle, SleepId);
        }
        SetPartnerKinematic(true);
    }
    co_await engine::WaitForSeconds(4.0f);

    // Born where the partner lies, or on the nest when there is no partner.
    const engine::Vector3 at = PartnerCreature ? PartnerCreature->Object().Position() : DinoNest->Position();
    engine::Ref<engine::SceneObject> child = SpawnManager::Instance->SpawnChild(dinoData, at);
    // The captured child lives in the coroutine's frame, so the reference stays valid across the
    // wait. Before birth the Creature is off and gravity acts on the body; afterwards the two
    // swap.
    auto childParts = [&child](bool born) {
        if (!child) return;
        if (auto* creature = child->GetComponent<Creature>()) creature->SetEnabled(born);
        if (auto* body = child->GetComponent<engine::Rigidbody>()) body->SetUseGravity(!born);
    };
    childParts(false);
    data.SetIsEgg(false);
    if (PartnerCreature)
        if (engine::Animator* anm = PartnerAnimator()) anm->SetInteger(Param::Idle, 0);
    AudioManager::Instance->PlaySound(EggBroken);
    co_await engine::WaitForSeconds(2.0f);

    childParts(true);
    ReleasePartner();
    co_await engine::WaitForSeconds(2.0f);

    BackToMap();
}

// The shell starts breaking at 0.5 seconds, the child appears at 0.6, the broken state follows at
// 2.1 and the egg is hidden at 4.1.
engine::Coroutine EggControl::StartHatch() {
    engine::Require(dinoData.get(), "EggControl: the child record").SetIsEgg(false);
    co_await engine::WaitForSeconds(0.5f);

    EggUI->SetActive(false);
    EggAni->SetInteger(kEggState, kEggBreaking);
    AudioManager::Instance->PlaySound(EggBroken);
    co_await engine::WaitForSeconds(0.1f);

    SpawnManager::Instance->SpawnChild(dinoData, DinoNest->Position());
    co_await engine::WaitForSeconds(1.5f);

    EggAni->SetInteger(kEggState, kEggBroken);
    co_await engine::WaitForSeconds(2.0f);

    Egg->SetActive(false);
}
