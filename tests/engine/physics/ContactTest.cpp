/*
 * Steps small physics worlds and checks which contact and trigger callbacks objects receive, and
 * how colliders follow their bodies, bones, scales, layers and ignored pairs. A ContactRecorder on
 * an object appends its callbacks to its seen list while Steps runs; the tests then read that
 * list, object positions or raycast hits. Transforms changed by a test are followed by a step
 * before the result is queried, because the colliders catch up there. References into a seen list
 * are used up before the next Steps, since new entries may move the list's storage.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/core/Error.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Records the contact and trigger callbacks of its object.
class ContactRecorder : public Component {
    ENGINE_TYPE(ContactRecorder, Component)
public:
    // One recorded callback. The trigger callbacks pass only a collider, so their entries have no
    // contacts, a default relativeVelocity and a null otherObject.
    struct Seen {
        std::string kind;
        std::string other;
        std::int64_t step;
        std::vector<ContactPoint> contacts;
        Vector3 relativeVelocity;
        // Not owned, and it does not keep the object alive: once that object is destroyed, the
        // pointer must not be followed.
        SceneObject* otherObject;
    };
    std::vector<Seen> seen;
    // Makes OnCollisionEnter destroy the object of whatever collider it met, the ground included.
    bool destroyOtherOnEnter = false;

    // Copies the name, the step number and the points, so that they can be read after the callback
    // has returned. The braces fill Seen by position, so their order has to match its fields.
    void Add(const char* kind, const Collision& c) {
        seen.push_back({kind, c.collider->Name(), Time::FixedStepCount(),
                        std::vector<ContactPoint>(c.Contacts().begin(), c.Contacts().end()),
                        c.relativeVelocity, c.Object()});
    }
    // The entry is written before the destruction, because Add still reads the other collider's
    // name and object.
    void OnCollisionEnter(const Collision& c) override {
        Add("enter", c);
        if (destroyOtherOnEnter) DestroyImmediate(&c.collider->Object());
    }
    void OnCollisionStay(const Collision& c) override { Add("stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c); }
    void OnTriggerEnter(Collider& c) override {
        seen.push_back({"trigger enter", c.Name(), Time::FixedStepCount(), {}, {}, nullptr});
    }
    void OnTriggerStay(Collider& c) override {
        seen.push_back({"trigger stay", c.Name(), Time::FixedStepCount(), {}, {}, nullptr});
    }
    void OnTriggerExit(Collider& c) override {
        seen.push_back({"trigger exit", c.Name(), Time::FixedStepCount(), {}, {}, nullptr});
    }
    // Compares the whole string, so counting "enter" leaves out "trigger enter". Each match adds
    // 1, since the comparison converts to 1 or 0.
    int Count(const std::string& kind) const {
        int n = 0;
        for (const Seen& s : seen) n += s.kind == kind;
        return n;
    }
};
ENGINE_REGISTER(ContactRecorder)

class ContactTest : public primeval::testing::PhysicsTest {};

// The crate's underside starts at 0.6 - 0.5 = 0.1, just above the ground's top at y 0, so the
// enter comes from a landing and not from an overlap at the start.
TEST_F(ContactTest, ContactsEnterStayEveryStepAndExitOnBothSides) {
    SceneObject* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    SceneObject* crate = Box("Crate", Vector3(0, 0.6f, 0));
    auto* crateLog = crate->AddComponent<ContactRecorder>();
    Rigidbody* rb = Body(crate);
    Steps(30);
    // Also guarantees that front() below has an entry to return.
    ASSERT_EQ(crateLog->Count("enter"), 1);
    ASSERT_EQ(groundLog->Count("enter"), 1);
    const auto& first = crateLog->seen.front();
    EXPECT_EQ(first.other, "Ground");
    EXPECT_GT(first.relativeVelocity.y, 0.0f); // the ground rises toward the falling crate
    // Stay on every later step, with the points and normals of each side.
    const std::int64_t enterStep = first.step;
    int stays = 0;
    for (const auto& s : crateLog->seen) {
        if (s.kind != "stay") continue;
        // The first stay must come one step after the enter, the second two steps after it, and so
        // on. A skipped step, or two stays in one step, breaks the equality.
        EXPECT_EQ(s.step, enterStep + 1 + stays);
        ++stays;
        ASSERT_FALSE(s.contacts.empty());
        for (const ContactPoint& p : s.contacts) {
            EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f); // from the ground into the crate
            EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
            EXPECT_EQ(p.thisCollider->Name(), "Crate");
            EXPECT_EQ(p.otherCollider->Name(), "Ground");
        }
    }
    EXPECT_GT(stays, 10);
    const auto& groundStay = groundLog->seen.back();
    EXPECT_EQ(groundStay.kind, "stay");
    EXPECT_EQ(groundStay.other, "Crate");
    EXPECT_EQ(groundStay.otherObject, crate);
    // The same contact from the other side: the normal points into the collider whose object gets
    // the callback, so the sign is the reverse of the crate's.
    EXPECT_NEAR(groundStay.contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundStay.contacts.front().thisCollider->Name(), "Ground");

    // Lifted away: one exit each, without points.
    rb->SetUseGravity(false);
    rb->SetPosition(Vector3(0, 5, 0));
    // With gravity off and no velocity left, the crate hovers at y 5 and cannot start a second
    // contact during the steps that follow.
    rb->SetVelocity(Vector3::Zero());
    Steps(2);
    EXPECT_EQ(crateLog->Count("exit"), 1);
    EXPECT_EQ(groundLog->Count("exit"), 1);
    EXPECT_TRUE(crateLog->seen.back().contacts.empty());
    const int after = static_cast<int>(crateLog->seen.size());
    // A pair that has ended must send nothing more, so the list keeps its length over three
    // further steps.
    Steps(3);
    EXPECT_EQ(static_cast<int>(crateLog->seen.size()), after);
}

// The body sits on the parent and the collider on the child, and a recorder on each must get the
// enter once. The capsule's lowest point starts at 1 - 0.5 - 0.25 = 0.25, so it has to fall before
// it touches.
TEST_F(ContactTest, AChildColliderReportsItselfToItsObjectAndToTheBody) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    SceneObject* creature = SceneObject::Create("Creature");
    creature->SetPosition(Vector3(0, 1, 0));
    auto* bodyLog = creature->AddComponent<ContactRecorder>();
    SceneObject* jaw = SceneObject::Create("jaw");
    jaw->SetParent(creature, false);
    jaw->SetLocalPosition(Vector3(0, -0.5f, 0));
    auto* capsule = jaw->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.0f);
    // Laid along the ground, the capsule rests on its radius, so the body ends at 0.25 + 0.5 =
    // 0.75. Standing upright it would hold the body higher.
    capsule->SetDirection(2);
    auto* jawLog = jaw->AddComponent<ContactRecorder>();
    Rigidbody* rb = Body(creature);
    EXPECT_EQ(capsule->AttachedRigidbody(), rb);
    Steps(40);
    ASSERT_EQ(bodyLog->Count("enter"), 1);
    ASSERT_EQ(jawLog->Count("enter"), 1);
    const auto& stay = bodyLog->seen.back();
    EXPECT_EQ(stay.kind, "stay");
    ASSERT_FALSE(stay.contacts.empty());
    EXPECT_EQ(stay.contacts.front().thisCollider->Name(), "jaw");
    EXPECT_EQ(stay.contacts.front().thisCollider.Get(), capsule);
    // The capsule rests on the ground: the body's origin is its radius plus the bone offset above it.
    EXPECT_NEAR(creature->Position().y, 0.75f, 0.03f);
}

// The sphere's top is its centre plus 0.5: first 0 + 0.5, then 1 + 0.5 = 1.5 once the bone is at
// (3, 1, 0). The ray at x 0 must then miss, which shows that the old place was given up.
TEST_F(ContactTest, ABoneMovesItsColliderAtTheNextStep) {
    SceneObject* creature = SceneObject::Create("Creature");
    Rigidbody* rb = Body(creature, false);
    // Kinematic and never told to move, the body stays put, so a change in what the rays hit comes
    // from the bone alone.
    rb->SetIsKinematic(true);
    SceneObject* bone = SceneObject::Create("Bone");
    bone->SetParent(creature, false);
    bone->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // Object() gives the object that holds the rigid body, while the collider's name, checked at
    // the end, is that of the bone carrying the shape.
    EXPECT_EQ(hit.Object(), creature);
    bone->SetLocalPosition(Vector3(3, 1, 0));
    Steps(1);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::Down()));
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 10, 0), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_EQ(hit.collider->Name(), "Bone");
}

// A collider two levels below a body that stays still: a move of the bone
// between them carries it, and the bone leaving the body takes it along.
TEST_F(ContactTest, ABoneBetweenABodyAndItsColliderMovesOrTakesItAway) {
    for (bool leaves : {false, true}) {
        SceneObject* creature = SceneObject::Create("Creature");
        // Both rounds share one world. The second stands at x 20, clear of the sphere the first
        // leaves behind at x 3.
        creature->SetPosition(Vector3(leaves ? 20.0f : 0.0f, 0, 0));
        Rigidbody* rb = Body(creature, false);
        rb->SetIsKinematic(true);
        SceneObject* hip = SceneObject::Create("Hip");
        // With false as second argument the child keeps its local pose, so in the second round hip
        // and bone go along to x 20 instead of staying where they were created.
        hip->SetParent(creature, false);
        SceneObject* bone = SceneObject::Create("Bone");
        bone->SetParent(hip, false);
        auto* sphere = bone->AddComponent<SphereCollider>();
        sphere->SetRadius(0.5f);
        Steps(1);
        ASSERT_EQ(sphere->AttachedRigidbody(), rb);
        const float x = creature->Position().x;
        if (leaves)
            hip->SetParent(nullptr, true);
        else
            hip->SetLocalPosition(Vector3(3, 1, 0));
        Steps(1);
        RaycastHit hit;
        // Leaving the body with true keeps the world position, so the sphere is still below x with
        // its top at 0.5. Moving the hip by (3, 1, 0) puts it at x + 3 with its top at 1.5.
        const Vector3 at = leaves ? Vector3(x, 10, 0) : Vector3(x + 3, 10, 0);
        ASSERT_TRUE(Physics::Raycast(at, Vector3::Down(), hit)) << leaves;
        EXPECT_NEAR(hit.point.y, leaves ? 0.5f : 1.5f, 1e-3f) << leaves;
        EXPECT_EQ(hit.collider, sphere) << leaves;
        EXPECT_EQ(sphere->AttachedRigidbody(), leaves ? nullptr : rb);
        // Only the moved hip vacates the old spot. After leaving the body the sphere is still
        // there, and this ray would hit it.
        if (!leaves) {
            EXPECT_FALSE(Physics::Raycast(Vector3(x, 10, 0), Vector3::Down()));
        }
    }
}

TEST_F(ContactTest, TriggersReportEnterStayAndExitToBothSides) {
    SceneObject* water = Box("Water", Vector3(0, 0, 0), Vector3(10, 2, 10));
    water->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* waterLog = water->AddComponent<ContactRecorder>();
    SceneObject* ball = SceneObject::Create("Ball");
    ball->SetPosition(Vector3(0, 3, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    Rigidbody* rb = Body(ball, false);
    Steps(1);
    // Without gravity the speed stays at 5 units per second, or 0.1 per step of 0.02 s. The 3
    // units between entry and exit then take about 30 steps, which leaves room above the 20 stays
    // asked for.
    rb->SetVelocity(Vector3(0, -5, 0));
    Steps(60); // falls 6 units: in at y 1.5, out at y -1.5
    EXPECT_EQ(waterLog->Count("trigger enter"), 1);
    EXPECT_EQ(waterLog->Count("trigger exit"), 1);
    EXPECT_EQ(ballLog->Count("trigger enter"), 1);
    EXPECT_EQ(ballLog->Count("trigger exit"), 1);
    EXPECT_GT(waterLog->Count("trigger stay"), 20);
    EXPECT_EQ(waterLog->seen.front().other, "Ball");
    EXPECT_EQ(ballLog->seen.front().other, "Water");
    EXPECT_EQ(waterLog->Count("enter"), 0); // no solid contact, and the ball passed through
    EXPECT_LT(ball->Position().y, -2.0f);
}

// Tries both ways of switching contacts off side by side: A forms an ignored pair with the ground,
// B is on an ignored layer. Both start exactly on the ground's top, so sinking shows that nothing
// holds them.
TEST_F(ContactTest, IgnoredPairsAndLayersDoNotTouch) {
    SceneObject* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    SceneObject* a = Box("A", Vector3(0, 0.5f, 0));
    SceneObject* b = Box("B", Vector3(3, 0.5f, 0));
    Body(a);
    Body(b);
    b->SetLayer(9);
    Physics::IgnoreCollision(*a->GetComponent<BoxCollider>(), *ground->GetComponent<BoxCollider>());
    // Asked in the reverse order of the call above, since an ignored pair has no first or second
    // side. The layer query below swaps 0 and 9 for the same reason.
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(*ground->GetComponent<BoxCollider>(), *a->GetComponent<BoxCollider>()));
    Physics::IgnoreLayerCollision(0, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    Steps(40);
    EXPECT_LT(a->Position().y, -2.0f);
    EXPECT_LT(b->Position().y, -2.0f);
    // Switched on again, the next body rests.
    Physics::IgnoreLayerCollision(0, 9, false);
    // On the same layer as B, which fell, so resting here depends on the switch back. At x 6 it is
    // clear of the columns in which A and B drop.
    SceneObject* c = Box("C", Vector3(6, 0.5f, 0));
    c->SetLayer(9);
    Body(c);
    Steps(20);
    EXPECT_NEAR(c->Position().y, 0.5f, 0.02f);
}

// Layers and ignored pairs changed while the colliders are already simulated, before they touch:
// the contacts that follow obey the matrix as it now stands, for a body's collider below its
// rigid body, for a static ground and for a trigger of its own object.
TEST_F(ContactTest, LayerAndPairChangesReachCollidersAlreadyInTheWorld) {
    constexpr int kApart = 9;
    Physics::IgnoreLayerCollision(Layers::kDefault, kApart);
    enum Change { kPartApart, kPartBack, kGroundApart, kGroundBack, kPairIgnored };
    struct Case {
        const char* name;
        Change change;
        // Whether the body must come to rest on its ground; otherwise it must fall past it.
        bool lands;
    };
    const Case cases[] = {
        {"the part moves to a layer kept apart", kPartApart, false},
        {"the part comes back from a layer kept apart", kPartBack, true},
        {"the ground moves to a layer kept apart", kGroundApart, false},
        {"the ground comes back from a layer kept apart", kGroundBack, true},
        {"the pair is ignored", kPairIgnored, false},
    };
    struct Built {
        SceneObject* ground;
        SceneObject* body;
        SceneObject* part;
    };
    std::vector<Built> built;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The columns are 4 apart and the grounds 2 wide, so a body can meet only its own ground:
        // the first spans x -1 to 1, the second 3 to 5.
        const float x = 4.0f * static_cast<float>(i);
        SceneObject* ground = Box("Ground", Vector3(x, -0.5f, 0), Vector3(2, 1, 2));
        SceneObject* body = SceneObject::Create("Body");
        body->SetPosition(Vector3(x, 2.0f, 0));
        SceneObject* part = Box("Part", body->Position());
        // The part was created at the body's position and stays centred on it, so the body's
        // height at rest is half the part's size, 0.5.
        part->SetParent(body);
        // The two "back" cases start on the layer kept apart, so that the later change has
        // something to undo.
        if (cases[i].change == kPartBack) part->SetLayer(kApart);
        if (cases[i].change == kGroundBack) ground->SetLayer(kApart);
        Body(body);
        built.push_back({ground, body, part});
    }
    // Two triggers of their own objects, moved into a ground: one of them on a layer kept apart.
    Box("Floor", Vector3(-6, -0.5f, 0), Vector3(6, 1, 2));
    ContactRecorder* logs[2];
    SceneObject* sensors[2];
    for (int i = 0; i < 2; ++i) {
        // The sensors stand at x -8 and -4, both above the floor, which reaches from -9 to -3.
        // Being kinematic, they hang there until the test moves them.
        sensors[i] = Box("Sensor", Vector3(-8.0f + 4.0f * static_cast<float>(i), 2, 0), Vector3(0.5f, 0.5f, 0.5f));
        sensors[i]->GetComponent<BoxCollider>()->SetIsTrigger(true);
        logs[i] = sensors[i]->AddComponent<ContactRecorder>();
        Body(sensors[i], false)->SetIsKinematic(true);
    }

    Steps(5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Built& b = built[i];
        // A part touches its ground when the body is at 0.5. Above 1.5 there is still a gap, so
        // the change below is made before any contact exists.
        ASSERT_GT(b.body->Position().y, 1.5f) << cases[i].name;
        switch (cases[i].change) {
        // The layer is changed on the child that holds the collider; the parent with the rigid
        // body keeps its own.
        case kPartApart: b.part->SetLayer(kApart); break;
        case kPartBack: b.part->SetLayer(Layers::kDefault); break;
        case kGroundApart: b.ground->SetLayer(kApart); break;
        case kGroundBack: b.ground->SetLayer(Layers::kDefault); break;
        case kPairIgnored:
            Physics::IgnoreCollision(*b.part->GetComponent<BoxCollider>(), *b.ground->GetComponent<BoxCollider>());
            break;
        }
    }
    sensors[1]->SetLayer(kApart);
    // Going from y 2 to 0 puts each sensor's centre level with the floor's top, so both sink 0.25
    // into it. Only the layer set above separates their results.
    for (SceneObject* sensor : sensors) sensor->SetPosition(sensor->Position() - Vector3(0, 2, 0));
    Steps(60);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (cases[i].lands) {
            EXPECT_NEAR(built[i].body->Position().y, 0.5f, 0.02f);
        } else {
            EXPECT_LT(built[i].body->Position().y, -2.0f);
        }
    }
    EXPECT_EQ(logs[0]->Count("trigger enter"), 1);
    EXPECT_EQ(logs[1]->Count("trigger enter"), 0);
}

// A world on content of its own: only the project settings the test writes.
class LayerMatrixTest : public primeval::testing::PhysicsTest {
protected:
    // The folder is created first, because an output stream does not make missing directories and
    // the file would silently not be written.
    void Configure(WorldSettings& settings) override {
        std::filesystem::create_directories(Folder());
        Write(R"({"layers": {"8": "WalkLayer", "12": "Ghost"},
                  "ignoredLayerCollisions": [["Ghost", "WalkLayer"]]})");
        settings.contentFolder = Folder();
    }
    std::filesystem::path Folder() const { return DataFolder() / "content"; }
    // Opening the stream truncates the file, so each call replaces the whole settings. The
    // temporary stream closes at the end of the statement, and the text is on disk before the next
    // one reads it.
    void Write(const std::string& text) const { std::ofstream(Folder() / "ProjectSettings.json") << text; }
};

TEST_F(LayerMatrixTest, ProjectSettingsKeepLayerPairsApart) {
    const int walk = Layers::NameToLayer("WalkLayer"), ghost = Layers::NameToLayer("Ghost");
    // The settings list the pair as Ghost, WalkLayer; asked the other way round it must be kept
    // apart too.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(walk, ghost));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ghost, Layers::kDefault));
    SceneObject* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    ground->SetLayer(walk);
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    SceneObject* rests = Box("Rests", Vector3(0, 0.5f, 0));
    Body(rests);
    SceneObject* falls = Box("Falls", Vector3(3, 0.5f, 0));
    falls->SetLayer(ghost);
    Body(falls);
    // A ghost trigger sunk in the ground hears nothing of it, but still hears the default layer.
    SceneObject* sensor = Box("Sensor", Vector3(-3, 0, 0), Vector3(2, 2, 2));
    sensor->SetLayer(ghost);
    sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<ContactRecorder>();
    Body(sensor, false)->SetIsKinematic(true);
    // Lies wholly inside the sensor, at y 0.25 to 0.75 within -1 to 1, and does not reach the
    // ground. The other boxes are out of the sensor's range, so this one accounts for the single
    // enter counted below.
    SceneObject* visitor = Box("Visitor", Vector3(-3, 0.5f, 0), Vector3(0.5f, 0.5f, 0.5f));
    visitor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(40);
    EXPECT_NEAR(rests->Position().y, 0.5f, 0.02f);
    EXPECT_LT(falls->Position().y, -2.0f);
    for (const auto& seen : sensorLog->seen) EXPECT_NE(seen.other, "Ground") << seen.kind;
    EXPECT_EQ(sensorLog->Count("trigger enter"), 1);
    for (const auto& seen : groundLog->seen) EXPECT_NE(seen.other, "Sensor") << seen.kind;
    // The running world's copy changes at run time.
    Physics::IgnoreLayerCollision(walk, ghost, false);
    // On the same layer as Falls, which sank, so it can rest only because the pair was allowed
    // again.
    SceneObject* late = Box("Late", Vector3(6, 0.5f, 0));
    late->SetLayer(ghost);
    Body(late);
    Steps(20);
    EXPECT_NEAR(late->Position().y, 0.5f, 0.02f);
}

// Each case overwrites the settings with one bad entry and loads them again. A mere throw is not
// enough: the message has to name the file, the field and what is wrong with the entry.
TEST_F(LayerMatrixTest, BadEntriesNameTheFileAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ignoredLayerCollisions": {"Default": "Water"}})", "must list pairs of layer names"},
        {R"({"ignoredLayerCollisions": [["Default"]]})", "each entry must be a pair of layer names"},
        {R"({"ignoredLayerCollisions": [["Default", 4]]})", "each entry must be a pair of layer names"},
        {R"({"ignoredLayerCollisions": [["Default", "Nope"]]})", "unknown layer 'Nope'"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        Write(text);
        try {
            Resources::LoadProjectSettings();
            // Reached only if loading did not throw; without it such a case would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            for (const char* f : {"ProjectSettings.json", "ignoredLayerCollisions", message})
                EXPECT_NE(what.find(f), std::string::npos) << what;
        }
    }
}

// The prey's underside is at 1.1 and the hunter's top at 1.05. At 3 units per second, 0.06 per
// step, they meet almost at once. The prey has a recorder too, so the hunter's callback destroys
// an object that itself listens to the contact.
TEST_F(ContactTest, ACallbackMayDestroyTheOtherSide) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    SceneObject* hunter = Box("Hunter", Vector3(0, 0.55f, 0));
    auto* log = hunter->AddComponent<ContactRecorder>();
    Body(hunter, false);
    SceneObject* prey = Box("Prey", Vector3(0, 1.6f, 0));
    prey->AddComponent<ContactRecorder>();
    Rigidbody* rb = Body(prey, false);
    log->destroyOtherOnEnter = true;
    Steps(1);
    rb->SetVelocity(Vector3(0, -3, 0));
    Steps(10);
    EXPECT_FALSE(SceneObject::FindByName("Prey"));
    // At least one, not exactly one: the hunter hovers 0.05 above the ground, and if the impact
    // pushes it down, landing there is another enter.
    EXPECT_GE(log->Count("enter"), 1);
    // The text after the shift only adds the last log line to a failure message; the check for
    // empty keeps back() off an empty list.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
}

} // namespace

namespace {

class OwnershipTest : public primeval::testing::PhysicsTest {};

TEST_F(OwnershipTest, CollidersJoinAndLeaveTheNearestBodyAndFollowItsScale) {
    SceneObject* crate = Box("Crate", Vector3(0, 5, 0));
    auto* box = crate->GetComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_NEAR(crate->Position().y, 5.0f, 1e-6f); // static: it stays
    Rigidbody* rb = Body(crate);
    // The collider joins the body as soon as it is added, with no step in between.
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    Steps(10);
    EXPECT_LT(crate->Position().y, 4.9f); // now it falls
    DestroyImmediate(rb);
    const float y = crate->Position().y;
    Steps(5);
    // Exact equality works because nothing moves a static collider, and y was read after the body
    // was destroyed.
    EXPECT_EQ(crate->Position().y, y); // static again
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
    // Scaled, the shape grows at the next step.
    crate->SetLocalScale(Vector3(4, 4, 4));
    Steps(1);
    // At x 1.5 the ray would miss the unscaled box, which ends at 0.5. Scaled by 4 the box ends at
    // 2, and its top lies 2 above its centre.
    ASSERT_TRUE(Physics::Raycast(Vector3(1.5f, 20, 0), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, y + 2.0f, 1e-3f);
}

TEST_F(OwnershipTest, ATriggerOnABodyReportsToTheBodyAndIgnoresItsOwnColliders) {
    SceneObject* creature = Box("Creature", Vector3(0, 0.5f, 0));
    auto* log = creature->AddComponent<ContactRecorder>();
    SceneObject* sense = SceneObject::Create("Sense");
    sense->SetParent(creature, false);
    // The sphere encloses the creature's own box from the start, so the empty log after two steps
    // shows that colliders of one body do not report each other.
    sense->AddComponent<SphereCollider>()->SetRadius(3);
    sense->GetComponent<SphereCollider>()->SetIsTrigger(true);
    Rigidbody* rb = Body(creature, false);
    rb->SetIsKinematic(true);
    SceneObject* pickup = Box("Pickup", Vector3(10, 0.5f, 0));
    pickup->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(2);
    EXPECT_TRUE(log->seen.empty()); // neither its own box nor the far pickup
    for (int i = 0; i < 10; ++i) {
        // The move is carried out by the step, so the next round reads the new position. The
        // pickup's near face is at x 9.5: the sense with radius 3 reaches it at x 7, the box only
        // at the end of the walk, and neither leaves it again.
        rb->MovePosition(creature->Position() + Vector3(1, 0, 0));
        Steps(1);
    }
    // Both the body's sense (a trigger) and its solid box enter the static pickup trigger.
    EXPECT_EQ(log->Count("trigger enter"), 2);
    for (const auto& s : log->seen) EXPECT_EQ(s.other, "Pickup");
}

} // namespace
