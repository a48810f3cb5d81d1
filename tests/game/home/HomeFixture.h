#pragma once

// The home scene of the game's content, started with a fixed seed and a fixed
// device clock (which moves with the game clock while StepFor runs, as a
// device's clock would).

#include "engine/audio/AudioRecorder.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/creature/core/Creature.h"
#include "game/home/ChildData.h"
#include "game/home/EggControl.h"
#include "game/home/FamilyData.h"
#include "game/services/spawn/SpawnManager.h"
#include "tests/support/WorldTest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace primeval::testing {

class HomeTest : public WorldTest {
protected:
    static constexpr engine::DateTime kStart{2026, 3, 14, 12, 0, 0};

    // Frames of 1/60 s whatever the quality level's target frame rate, so that
    // StepFor can move the device clock by whole frames.
    void Configure(engine::WorldSettings& s) override {
        s.seed = 7;
        s.frameTime = 1.0 / 60.0;
    }
    void SetUp() override {
        WorldTest::SetUp();
        engine::DeviceClock::Set(kStart);
    }

    // Loads the home and runs its first frame (every component has started).
    void LoadHome() {
        World().Scenes().LoadNow("HomeScene");
        World().Step();
    }
    // Frames for `seconds` of game time, the device clock moving with them.
    void StepFor(double seconds) {
        const double end = engine::Time::GameTimeAsDouble() + seconds - 1e-9;
        // The headless frame is 1/60 s: the device clock moves first, so a frame sees its own time.
        while (engine::Time::GameTimeAsDouble() < end) {
            engine::DeviceClock::Advance(1.0 / 60.0);
            World().Step();
        }
    }

    static std::shared_ptr<Home::ChildData> Baby(int n) {
        return engine::Resources::Load<Home::ChildData>("Family/Baby" + std::to_string(n));
    }
    static std::shared_ptr<Home::FamilyData> PartnerRecord() {
        return engine::Resources::Load<Home::FamilyData>("Family/PartnerData");
    }
    static void FindPartner() { engine::Prefs::SetInt("Home_Partner", 1); }

    static EggControl& Nest() { return engine::Require(engine::FindObjectOfType<EggControl>(), "EggControl"); }
    // Family members of a template placed in the scene ("Partner", "Child").
    static std::vector<Creature*> Members(std::string_view name) {
        std::vector<Creature*> out;
        for (Creature* c : engine::FindObjectsOfType<Creature>())
            if (c->Object().Name() == std::string(name) + "(Clone)") out.push_back(c);
        return out;
    }
    // The header of every banner shown so far, oldest first.
    static std::vector<std::string> BannerHeaders() {
        std::vector<std::string> out;
        for (engine::SceneObject* banner : SpawnManager::Instance->PickUps->Children())
            out.push_back(banner->Find(SpawnManager::kHeader)->GetComponent<engine::Text>()->GetText());
        return out;
    }
    // Every warning and error logged so far, one a line.
    static std::string Problems() {
        std::string out;
        for (const engine::LogLine& line : engine::Log::Lines())
            if (line.level >= engine::LogLevel::Warning) out += line.text + "\n";
        return out;
    }
    static int Plays(std::string_view clip) { return engine::AudioRecorder::Current().Count(clip); }
};

} // namespace primeval::testing
