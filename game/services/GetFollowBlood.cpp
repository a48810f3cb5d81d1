/*
 * Requests a health bar for a creature and controls how long it stays visible. Start obtains the
 * bar, Show restarts its countdown, and Hide or Dead ends the display.
 */
#include "game/services/GetFollowBlood.h"

#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/health_bar/BloodProgressControl.h"
#include "game/services/health_bar/HealthBarFollow.h"

ENGINE_REGISTER(GetFollowBlood)

void GetFollowBlood::Reflect(engine::TypeBuilder<GetFollowBlood>& t) {
    t.Field("Parent", &GetFollowBlood::Parent);
    t.Field("Offset", &GetFollowBlood::Offset);
    t.Field("Size", &GetFollowBlood::Size);
    t.Field("BloodFollow", &GetFollowBlood::BloodFollow);
    t.Method("Show", &GetFollowBlood::Show);
    t.Method("Hide", &GetFollowBlood::Hide);
    t.Method("Dead", &GetFollowBlood::Dead);
}

void GetFollowBlood::Start() {
    if (const auto* mesh = GetComponent<engine::SkinnedMeshRenderer>(); mesh && Offset.y == 0.0f)
        Offset.y = 2.0f * mesh->GetBounds().extents.y;
    if (!BloodProgressControl::Instance) return; // a scene without overhead bars
    BloodFollow = BloodProgressControl::Instance->GetBloodFollow(Parent.Get(), Offset, Size);
    BloodFollow->Hide();
}

void GetFollowBlood::OnDestroy() {
    Dead();
}

void GetFollowBlood::Show() {
    if (!BloodFollow) return;
    if (!BloodFollow->Enabled()) {
        BloodFollow->SetEnabled(true);
        BloodFollow->Show();
    }
    // Restarts the countdown: shown at 0 and again at 10 seconds, the bar hides at 25, where the
    // earlier call would have hidden it at 15.
    if (IsInvoking("Hide")) CancelInvoke();
    Invoke("Hide", kShowTime);
}

void GetFollowBlood::Hide() {
    if (!BloodFollow) return;
    BloodFollow->SetEnabled(false);
    BloodFollow->Hide();
}

void GetFollowBlood::SetBloodProgress(float Percent) {
    if (BloodFollow) BloodFollow->SetProgress(Percent);
}

// Can run twice, once when called directly and again from OnDestroy, hence the test.
void GetFollowBlood::Dead() {
    if (BloodFollow) BloodFollow->Destroy();
}
