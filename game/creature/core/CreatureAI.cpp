// AI goals and target searches: the choice of a goal when the creature has
// none, the scans for custom targets and enemies while one runs, and the
// searches that set a goal (water, food, prey, a mate, the player, a path).
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "game/creature/core/AIShared.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/BehaviorNames.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"

#include <algorithm>
#include <string>

using namespace AIShared;
namespace B = BehaviorNames;
using engine::Mathf;
using engine::Physics;
using engine::Random;
using engine::RaycastHit;
using engine::Vector3;

namespace {

// Bearings of the water search, in degrees, and its least ring spacing: the rings
// are one withers size apart, but a creature whose withers are lower than this (or
// 0) searches rings this far apart, so the search always ends after at most 2000
// rings. The floor lies well below the withers of any real creature.
constexpr int kWaterBearingStep = 15;
constexpr float kLeastWaterRingStep = 0.1f;
// A drinking place has its bed at most this far below the surface.
constexpr float kDrinkingDepth = 1.0f;
// Tree browsers look for trees along lines this long, one per degree.
constexpr float kTreeSearchLength = 50.0f;
constexpr float kTreeBrowserWithers = 8.0f;
// A follower regroups with the player beyond this many times the player's withers size.
constexpr float kFollowerLeash = 6.0f;
// A need below this is met at a mate's or the player's food or water.
constexpr float kShareNeed = 75.0f;
// A custom friend closer than this many body lengths is not followed.
constexpr float kFriendNearLengths = 10.0f;
// Herd mates are sought from this many body widths away.
constexpr float kHerdNearWidths = 25.0f;
// The wander cone, either side of the heading; the flight cone around a threat's heading.
constexpr float kWanderCone = 45.0f;
constexpr float kFleeCone = 15.0f;
constexpr float kConeGrowth = 5.0f;
constexpr float kConeReset = 360.0f;
// Flyers climb when higher above the ground than this (low flyers: the second).
constexpr float kHighFlight = -150.0f;
constexpr float kLowFlight = -75.0f;
constexpr float kRestingDrop = 200.0f;

// A horizontal unit direction of world bearing `degrees` (0 along +z, 90 along +x).
Vector3 Bearing(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return Vector3(Mathf::Sin(r), 0.0f, Mathf::Cos(r));
}

// A direction of `pitch` (positive down) and `yaw`, in degrees.
Vector3 Heading(float pitch, float yaw) {
    return engine::Quaternion::Euler(pitch, yaw, 0.0f) * Vector3::Forward();
}

// Whether `self` takes `other` in a search by medium: a creature that cannot swim
// ignores creatures in water, one that swims but cannot walk those out of it.
bool SuitsMedium(const Creature& self, const Creature& other) {
    if (!self.CanSwim) return !other.IsInWater;
    if (!self.CanWalk) return other.IsInWater;
    return true;
}

bool OnLayer(const RaycastHit& hit, int layer) {
    return hit.collider && hit.collider->Object().Layer() == layer;
}

// Takes the goal of a mate (a herd mate, a custom friend) when it has one this
// creature can share: its hunt or fight on another creature than this one, its
// food or its water while this creature's need is below 75. With
// `herbivoresFight`, a plant eater fights where a meat eater hunts.
bool ShareGoal(Creature& self, const Creature& mate, bool herbivoresFight) {
    const bool notMe = mate.objTGT.Get() != &self.Object();
    if (B::EndsWith(mate.behavior, B::Hunt) && notMe) {
        self.behavior = herbivoresFight && self.Herbivorous ? B::Battle : B::ToHunt;
    } else if (mate.behavior == B::Battle && notMe) {
        self.behavior = B::Battle;
    } else if (B::EndsWith(mate.behavior, B::Food) && self.Food < kShareNeed) {
        self.behavior = B::ToFood;
    } else if (B::EndsWith(mate.behavior, B::Water) && self.Water < kShareNeed) {
        self.behavior = B::ToWater;
        self.posTGT = mate.posTGT;
        return true;
    } else {
        return false;
    }
    self.objTGT = mate.objTGT;
    self.posTGT = mate.posTGT;
    return true;
}

} // namespace

void Creature::AICore(int idle1, int idle2, int idle3, int idle4, int eat, int drink, int sleep) {
    // Followers in the game scene take their goals from the player.
    if (IsFollower && main->environmentState == Manager::EnvironmentState::GameScene) {
        if (IsNone(posTGT)) {
            FindPlayer();
            behaviorCount = kGoalCount;
            return;
        }
        Player& player = *Player::Instance;
        const float d = Vector3::Distance(player.Object().Position(), Object().Position());
        if (d > kFollowerLeash * player.PlayerCreature->withersSize && behavior != B::ToFriend) {
            anmStop();
            objTGT.Reset();
            posTGT = Vector3::Zero();
            return;
        }
        ExecuteBehavior(idle1, idle2, idle3, idle4, eat, drink, sleep);
        return;
    }

    if (!IsNone(posTGT)) {
        if (TargetEditor.empty() || !FindCustomTarget()) FindEnemy();
        ExecuteBehavior(idle1, idle2, idle3, idle4, eat, drink, sleep);
        return;
    }

    // No goal: this step chooses one. Each draw is made only when its test is reached.
    if (nextPath < 0 || nextPath >= static_cast<int>(PathEditor.size())) nextPath = 0;
    bool waypoint = false;
    if (!PathEditor.empty()) {
        const int r = Random::Range(0, 100); // 0..99
        const _PathEditor& wp = PathEditor[static_cast<std::size_t>(nextPath)];
        if (r < wp._Priority) {
            objTGT = wp._Waypoint;
            posTGT = wp._Waypoint->Position();
            behavior = B::ToWaypoint;
            behaviorCount = kGoalCount;
            waypoint = true;
        }
    }
    if (!waypoint) {
        if (CanWalk && Water < Random::Range(0, 75)) { // 0..74
            FindWater();
            behaviorCount = kGoalCount;
        } else if (Food < Random::Range(0, 75)) {
            if (!FindFood() && !Herbivorous) FindPrey();
            behaviorCount = kGoalCount;
        } else if (!CanSwim && Stamina < Random::Range(0, 50)) { // 0..49
            behavior = B::ToRepose;
            FindPath(false);
            behaviorCount = kGoalCount;
        } else if (Random::Range(0, 2) == 0) { // 1 in 2
            FindFriend();
            behaviorCount = kGoalCount;
        }
    }
    if (IsNone(posTGT)) {
        behavior = B::ToPath;
        FindPath(false);
        behaviorCount = kGoalCount;
    }
}

bool Creature::FindPlayer() {
    if (!Player::Instance) {
        objTGT.Reset();
        posTGT = Vector3::Zero();
        return false;
    }
    engine::SceneObject& playerObject = Player::Instance->Object();
    if (!playerCrea) playerCrea = playerObject.GetComponent<Creature>();
    Creature& pc = *playerCrea;
    if (pc.Health == 0.0f) return false;
    // The follower must be able to reach the player's medium.
    if (pc.IsInWater ? !CanSwim : (CanSwim && !CanWalk)) return false;

    const float d = Vector3::Distance(pc.Object().Position(), Object().Position());
    if (d > kFollowerLeash * pc.withersSize) {
        lookTGT = pc.Object().Position();
        behavior = B::ToFriend;
        objTGT = &playerObject;
        posTGT = CentreOfMass(pc);
        return true;
    }

    // Near the player: copy its goal.
    const bool notMe = pc.objTGT.Get() != &Object();
    const bool hunts = B::EndsWith(pc.behavior, B::Hunt) && notMe;
    if (hunts || (pc.behavior == B::Battle && notMe)) {
        const Creature* target = CreatureOn(pc.objTGT);
        if (target && target->Health == 0.0f) {
            behavior = B::Follower;
            return true;
        }
        behavior = hunts ? B::ToHunt : B::Battle;
        objTGT = pc.objTGT;
        posTGT = IsNone(pc.posTGT) ? CentreOfMass(pc) : pc.posTGT;
        return true;
    }
    if (B::EndsWith(pc.behavior, B::Food) && Food < kShareNeed) {
        behavior = B::ToFood;
        objTGT = pc.objTGT;
        posTGT = pc.posTGT;
        return true;
    }
    if (B::EndsWith(pc.behavior, B::Water) && Water < kShareNeed) {
        behavior = B::ToWater;
        posTGT = pc.posTGT;
        return true;
    }
    behavior = B::Follower;
    return true;
}

bool Creature::FindWater() {
    if (!main->HaveWater) return false;
    objTGT.Reset();
    const Vector3 position = Object().Position();
    const Vector3 raise = Vector3::Up() * withersSize;
    const Vector3 eye = position + raise;
    const float ringStep = std::max(withersSize, kLeastWaterRingStep);
    for (int ring = 1;; ++ring) {
        const float r = ringStep * static_cast<float>(ring);
        if (!(r < waterMaxRange)) break;
        for (int bearing = 0; bearing < 360; bearing += kWaterBearingStep) {
            const Vector3 probe = position + Bearing(static_cast<float>(bearing)) * r;
            RaycastHit surface;
            if (!Physics::Raycast(probe + raise, Vector3::Down(), surface)) continue;
            if (!OnLayer(surface, main->waterLayer)) continue;
            if (Physics::Linecast(eye, probe + raise)) continue;
            // The bed must be within reach below the surface.
            if (!Physics::Linecast(surface.point, surface.point + Vector3::Down() * kDrinkingDepth,
                                   Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore))
                continue;
            behavior = B::ToWater;
            posTGT = surface.point;
            return true;
        }
    }
    posTGT = Vector3::Zero();
    return false;
}

bool Creature::FindFood() {
    const Vector3 position = Object().Position();
    const Vector3 raise = Vector3::Up() * withersSize;
    if (Herbivorous) {
        if (!main->T || !main->tdata) {
            objTGT.Reset();
            posTGT = Vector3::Zero();
            return false;
        }
        if (withersSize > kTreeBrowserWithers) {
            // Tree browsers: the first tree on a line toward the creature, one line per degree.
            for (int bearing = 0; bearing < 360; ++bearing) {
                const Vector3 far = position + Bearing(static_cast<float>(bearing)) * kTreeSearchLength;
                RaycastHit hit;
                if (Physics::Linecast(far + raise, position + raise, hit, main->treeLayer)) {
                    behavior = B::ToFood;
                    posTGT = hit.point;
                    return true;
                }
            }
        } else {
            // Grass grazers: the cells just below and left of the creature's own detail cell.
            const engine::TerrainData& data = *main->tdata;
            const Vector3 corner = main->tpos;
            const Vector3 extent = data.Size();
            const float tres = main->tres;
            const int gx = static_cast<int>((position.x - corner.x) / extent.x * tres);
            const int gz = static_cast<int>((position.z - corner.z) / extent.z * tres);
            const int cells = data.DetailResolution();
            for (int z = gz - 2; z < gz; ++z) {
                for (int x = gx - 2; x < gx; ++x) {
                    // Cells beyond the terrain's edges hold no grass.
                    if (x < 0 || z < 0 || x >= cells || z >= cells) continue;
                    for (int layer = 0; layer < data.DetailLayerCount(); ++layer) {
                        if (data.GetDetail(x, z, layer) < 1) continue;
                        posTGT = Vector3(static_cast<float>(x) * extent.x / tres + corner.x, 0.0f,
                                         static_cast<float>(z) * extent.z / tres + corner.z);
                        posTGT.y = main->T->SampleHeight(posTGT) + corner.y;
                        FoodGrassV = Vector3(posTGT.x, 0.0f, posTGT.z);
                        if (!Physics::Linecast(position + raise, posTGT + raise)) {
                            objTGT.Reset();
                            behavior = B::ToFood;
                            return true;
                        }
                    }
                }
            }
        }
        objTGT.Reset();
        posTGT = Vector3::Zero();
        return false;
    }

    // Meat eaters: the first corpse in reach.
    const auto& list = main->creaturesList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Ref<engine::SceneObject>& entry = list[i];
        Creature* other = main->listedCreatures.At(i, entry);
        if (!other || &other->Object() == &Object()) continue;
        if (Vector3::Distance(other->Object().Position(), position) > foodMaxRange) continue;
        if (!SuitsMedium(*this, *other) || !other->IsDead) continue;
        behavior = B::ToFood;
        objTGT = entry;
        posTGT = CentreOfMass(*other);
        return true;
    }
    objTGT.Reset();
    posTGT = Vector3::Zero();
    return false;
}

bool Creature::FindPrey() {
    const Vector3 position = Object().Position();
    const Creature* starving = nullptr;
    const auto& list = main->creaturesList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Ref<engine::SceneObject>& entry = list[i];
        Creature* other = main->listedCreatures.At(i, entry);
        if (!other || &other->Object() == &Object()) continue;
        if (Vector3::Distance(other->Object().Position(), position) > preyMaxRange) continue;
        if (!SuitsMedium(*this, *other)) continue;
        if (other->Herbivorous && other->withersSize < 3.0f * withersSize) {
            behavior = B::ToHunt;
            objTGT = entry;
            posTGT = CentreOfMass(*other);
            return true;
        }
        if (!other->Herbivorous && other->withersSize < 1.5f * withersSize && other->specie != specie) {
            // A smaller meat eater of another kind will do unless a later one does too.
            behavior = B::ToHunt;
            objTGT = entry;
            posTGT = CentreOfMass(*other);
            continue;
        }
        if (Food == 0.0f && other->withersSize < 3.0f * withersSize) {
            objTGT = entry;
            starving = other;
        }
    }
    if (!starving) return false;
    behavior = B::ToHunt;
    posTGT = CentreOfMass(*starving);
    return true;
}

bool Creature::FindPath(bool invert) {
    const Vector3 position = Object().Position();
    const Vector3 raise = Vector3::Up() * withersSize;
    const float bz = boxscale.z;
    const bool fromTarget = invert && objTGT;
    // The heading of the new point: around the creature's own heading, or around
    // the heading of the target it flees from.
    auto coneYaw = [&] {
        if (fromTarget) {
            const float cone = kFleeCone + angleAdd;
            return objTGT->EulerAngles().y + Random::Range(-cone, cone);
        }
        const float cone = kWanderCone + angleAdd;
        return Object().EulerAngles().y + Random::Range(-cone, cone);
    };
    // Whether the straight way from the creature to `point` is free.
    auto clearWay = [&](const Vector3& point) { return !Physics::Linecast(position + raise, point + raise); };

    bool found = false;
    Vector3 point;
    if (CanFly) {
        float pitchAngle;
        if (IsOnGround)
            pitchAngle = Random::Range(-90.0f, 0.0f);
        else if (posY < (LowAltitude ? kLowFlight : kHighFlight))
            pitchAngle = Random::Range(0.0f, 45.0f);
        else
            pitchAngle = Random::Range(-15.0f, 0.0f);
        const float distance = Random::Range(10.0f * bz, 20.0f * bz);
        point = position + Heading(pitchAngle, coneYaw()) * distance;
        found = true;
        if (behavior == B::ToRepose) {
            // A resting flyer lands on the ground below the point, never on water.
            RaycastHit hit;
            if (Physics::Linecast(point + raise, point + Vector3::Down() * kRestingDrop, hit)) {
                if (OnLayer(hit, main->waterLayer))
                    found = false;
                else
                    point = hit.point;
            }
        } else {
            found = clearWay(point);
        }
    } else if (CanWalk && (!CanSwim || !(IsOnWater || IsInWater))) {
        const float distance = Random::Range(4.0f * bz, 10.0f * bz);
        point = position + Bearing(coneYaw()) * distance;
        if (clearWay(point)) {
            // The ground is sought from the raised point down to two withers sizes below the point.
            RaycastHit ground;
            if (Physics::Linecast(point + raise, point + Vector3::Down() * (2.0f * withersSize), ground) &&
                (CanSwim || !OnLayer(ground, main->waterLayer))) {
                point = ground.point;
                found = true;
            }
        }
    } else if (CanSwim) {
        const bool wet = IsInWater || IsOnWater;
        float pitchAngle;
        if (!wet)
            pitchAngle = Random::Range(0.0f, 45.0f);
        else if (LowAltitude)
            pitchAngle = IsOnGround ? 0.0f : Random::Range(0.0f, 45.0f);
        else
            pitchAngle = IsOnWater ? Random::Range(0.0f, 45.0f) : Random::Range(-60.0f, 60.0f);
        const float distance =
            fromTarget ? Random::Range(10.0f * bz, 20.0f * bz) : Random::Range(4.0f * bz, 15.0f * bz);
        point = position + Heading(pitchAngle, coneYaw()) * distance;
        found = !(wet && point.y > waterY) && clearWay(point);
    }

    if (angleAdd > kConeReset) {
        angleAdd = 0.0f;
        posTGT = Vector3::Zero();
        return false;
    }
    if (!found) {
        angleAdd += kConeGrowth;
        anm->SetInteger(AnimatorParameters::Move, 0);
        anm->SetInteger(AnimatorParameters::Idle, 0);
        if (!invert) posTGT = Vector3::Zero();
        return false;
    }
    angleAdd = 0.0f;
    posTGT = point;
    return true;
}

bool Creature::FindFriend() {
    const Vector3 position = Object().Position();
    const auto& list = main->creaturesList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Ref<engine::SceneObject>& entry = list[i];
        Creature* mate = main->listedCreatures.At(i, entry);
        if (!mate || &mate->Object() == &Object()) continue;
        const float d = Vector3::Distance(mate->Object().Position(), position);
        if (d < kHerdNearWidths * boxscale.x || d > friendMaxRange) continue;
        if (mate->specie != specie || mate->Health == 0.0f) continue;
        if (mate->IsInWater != CanSwim) continue;
        if (!ShareGoal(*this, *mate, false)) {
            lookTGT = mate->Object().Position();
            behavior = B::ToHerd;
            objTGT = entry;
            posTGT = CentreOfMass(*mate);
        }
        return true;
    }
    objTGT.Reset();
    posTGT = Vector3::Zero();
    return false;
}

bool Creature::FindCustomTarget() {
    if (loop != 0) return true; // scans run once every 102 steps
    const Vector3 position = Object().Position();
    for (std::size_t i = 0; i < TargetEditor.size();) {
        const _TargetEditor& entry = TargetEditor[i];
        engine::SceneObject* target = entry._TargetObject.Get();
        if (!target) {
            TargetEditor.erase(TargetEditor.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        const float d = Vector3::Distance(target->Position(), position);
        if (entry.MaxRange != 0 && d > static_cast<float>(entry.MaxRange)) continue;
        if (entry._TargetType == TargetType::Friend) {
            if (d < kFriendNearLengths * boxscale.z) continue;
            if (const Creature* friendCreature = target->GetComponent<Creature>()) {
                if (!ShareGoal(*this, *friendCreature, true)) {
                    lookTGT = target->Position();
                    behavior = B::ToFriend;
                    objTGT = target;
                    posTGT = CentreOfMass(*friendCreature);
                }
            } else {
                objTGT = target;
                lookTGT = target->Position();
                posTGT = target->Position();
                behavior = B::ToFriend;
            }
            return true;
        }
        if (CanAttack) {
            objTGT = target;
            posTGT = target->Position();
            behavior = d <= enemyMaxRange ? B::Battle : B::ToTarget;
            return true;
        }
        if (d >= enemyMaxRange) continue;
        objTGT = target;
        behavior = B::ToFlee;
        FindPath(true);
        return true;
    }
    return false;
}

bool Creature::FindEnemy() {
    if (loop != 0) return false; // scans run once every 102 steps
    if (behavior == B::ToFlee || behavior == B::Battle || behavior == B::ToTarget ||
        B::EndsWith(behavior, B::Hunt))
        return false;
    const Vector3 position = Object().Position();
    const float ownLength = boxscale.z;
    const auto& list = main->creaturesList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Ref<engine::SceneObject>& entry = list[i];
        Creature* other = main->listedCreatures.At(i, entry);
        if (!other || &other->Object() == &Object()) continue;
        if (Vector3::Distance(other->Object().Position(), position) > enemyMaxRange) continue;
        if (other->Health == 0.0f) continue;
        const float length = other->boxscale.z;
        const bool targetsMe = other->objTGT.Get() == &Object();
        if (Herbivorous) {
            if (other->Herbivorous) continue;
            const bool threat =
                B::EndsWith(other->behavior, B::Hunt) || (other->behavior == B::Battle && targetsMe);
            if (!threat) continue;
            if (CanAttack && ownLength > length / 3.0f && Health > 25.0f && targetsMe) {
                behavior = B::Battle;
                behaviorCount = kThreatCount;
                objTGT = entry;
                posTGT = CentreOfMass(*other);
                return true;
            }
            if (other->behavior == B::ToFlee) continue;
            behavior = B::ToFlee;
            behaviorCount = kThreatCount;
            objTGT = entry;
            FindPath(true);
            return true;
        }
        if (other->Herbivorous) {
            if (other->behavior == B::Battle && targetsMe && ownLength > length / 3.0f) {
                behavior = B::ToFlee;
                behaviorCount = kThreatCount;
                objTGT = entry;
                FindPath(true);
                return true;
            }
            continue;
        }
        const bool hostile = B::EndsWith(other->behavior, B::Hunt) || other->behavior == B::Battle;
        if (!hostile || (other->specie == specie && !targetsMe)) continue;
        objTGT = entry;
        if (ownLength > length / 1.5f) {
            behavior = B::Battle;
            posTGT = other->Object().Position();
        } else {
            behavior = B::ToFlee;
            FindPath(true);
        }
        return true;
    }
    return false;
}
