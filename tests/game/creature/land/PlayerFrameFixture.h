#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Objects.h"
#include "game/creature/land/PlayerFrame.h"
#include "game/player/Player.h"
#include "platform/camera_rig/FreeLookRig.h"
#include "platform/controls/Controls.h"
#include "tests/game/creature/core/CoreScene.h"
#include "tests/game/creature/core/WalkerFixture.h"

#include <string>
#include <vector>

namespace primeval::testing {

// A player-driven class on the core's test body in the meadow (CoreSceneTest):
// the test creature's record with the class in place of its species, the
// player record on its object, every clip field set to a clip named after the
// field, an animator graph holding `states` (each "Prefix|State", one second
// long, looping), and a free-look rig in the scene. Tests drive one physics
// step at a time with Step(), which calls the class's FixedUpdate directly, so
// the animator stays where Play put it.
class PlayerFrameTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        engine::SceneObject* rig = engine::SceneObject::Create("FreeLook");
        freeLook = rig->AddComponent<platform::camera_rig::FreeLookRig>();
    }

    template <class T>
    T* Make(const std::vector<std::string>& states, float x = 128.0f, float z = 100.0f, float yaw = 0.0f) {
        const std::string prefix = T::Definition().Prefix();
        TestBiped* body = PlaceOnGround("Player", x, z, yaw);
        T* c = SwapCreature<T>(&body->Object(), [&](T& t) {
            t.IsPlayer = true;
            t.Object().GetChild(0)->SetName(prefix);
        });
        c->Object().template AddComponent<Player>();
        auto graph = std::make_shared<engine::AnimatorController>();
        graph->LoadFromText(Graph(states), "Animators/PlayerFrameTest");
        c->anm->SetController(graph);
        for (const std::string& name : ClipNames(*c))
            *c->ClipField(name) = engine::AudioClip::Create(name, 0.5f);
        c->Start();
        // Standing still on the ground, the pose speed 1: each push is as given.
        c->IsOnGround = true;
        c->posY = c->Object().Position().y;
        c->speed = 1.0f;
        return c;
    }

    // One physics step of the class, the stick as given (sampled as a frame would).
    void Step(PlayerFrame& c, float x = 0.0f, float y = 0.0f) {
        Stick(x, y);
        c.FixedUpdate();
    }
    static void Stick(float x, float y) {
        platform::controls::Controls::Current().SetStick(engine::Vector2(x, y));
        platform::controls::Controls::Current().OnFrameBegin();
    }
    // What the body was given in the step.
    static engine::Rigidbody::Motion Pending(PlayerFrame& c) {
        engine::Rigidbody::Motion m;
        c.body->TakePending(m);
        return m;
    }
    // The state and normalised time the dispatch sees on the next step.
    static void Play(PlayerFrame& c, const std::string& state, float nt) {
        c.anm->Play(state, 0, nt);
        c.lastframe = -1.0f;
    }
    // The clips played since the last call, as "source:clip" (source 0 voice, 1 body).
    std::vector<std::string> Played(const PlayerFrame& c) {
        std::vector<std::string> out;
        for (const engine::AudioPlay& p : engine::AudioRecorder::Current().Plays()) {
            const int channel = p.source.Get() == c.source[0].Get() ? 0 : 1;
            out.push_back(std::to_string(channel) + ":" + p.clip);
        }
        engine::AudioRecorder::Current().Clear();
        return out;
    }

    // Every bone field of `c` not yet set: a bone of its own below the root, at rest.
    static void GiveBones(PlayerFrame& c) {
        c.GetType().ForEachField([&](const engine::TypeInfo&, const engine::FieldInfo& f) {
            Creature::Bone* bone = c.BoneField(f.Name());
            if (!bone || *bone) return;
            engine::SceneObject* o = engine::SceneObject::Create(f.Name());
            o->SetParent(&c.Object(), false);
            *bone = o;
        });
    }

    platform::camera_rig::FreeLookRig* freeLook = nullptr;

private:
    template <class T>
    static std::vector<std::string> ClipNames(T& c) {
        std::vector<std::string> out;
        c.GetType().ForEachField([&](const engine::TypeInfo&, const engine::FieldInfo& f) {
            if (c.ClipField(f.Name())) out.push_back(f.Name());
        });
        return out;
    }
    static std::string Graph(const std::vector<std::string>& states) {
        std::string s = R"({"asset": "AnimatorController", "parameters": [
            {"name": "Move", "type": "int"}, {"name": "Idle", "type": "int"}, {"name": "Attack", "type": "bool"},
            {"name": "Spit", "type": "bool"}, {"name": "Turn", "type": "float"}, {"name": "Pitch", "type": "float"},
            {"name": "Delta", "type": "int"}, {"name": "OnGround", "type": "bool", "default": true},
            {"name": "Revival", "type": "trigger"}],
            "layers": [{"name": "Base Layer", "default": ")" +
                        states.front() + R"(", "states": [)";
        for (std::size_t i = 0; i < states.size(); ++i)
            s += (i ? "," : "") + std::string(R"({"name": ")") + states[i] + R"(", "clip": ")" + states[i] +
                 R"(", "length": 1.0})";
        return s + "]}]}";
    }
};

} // namespace primeval::testing
