/*
 * Builds a scene with two cameras, one parented to a plain object and one carrying a tag, and
 * checks which of them a CameraFinder returns for each way of looking. A table covers hits and
 * misses while everything is enabled. The steps after it switch cameras and objects off one by
 * one, so their order matters: a later expectation rests on what earlier lines disabled.
 */
#include "platform/progress_bar/CameraFinder.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

using namespace engine;
using platform::progress_bar::CameraFinder;
using platform::progress_bar::CameraLookup;

namespace {

class CameraFinderTest : public primeval::testing::PlatformTest {};

TEST_F(CameraFinderTest, FindsACameraByTypePathOrTag) {
    SceneObject* rig = SceneObject::Create("Rig");
    auto* ui = SceneObject::Create("UI Camera")->AddComponent<Camera>();
    // Rig has no camera of its own, so a path can resolve to a real object and still find nothing.
    ui->Object().SetParent(rig);
    SceneObject* mainObject = SceneObject::Create("Main Camera");
    mainObject->SetTag("MainCamera");
    auto* main = mainObject->AddComponent<Camera>();

    struct Case {
        CameraLookup lookup;
        std::string path, tag;
        Camera* found;
    };
    for (const Case& c : {Case{CameraLookup::ByType, "", "", ui}, // the first camera of the scene
                          Case{CameraLookup::ByPath, CameraFinder::kDefaultPath, "", main},
                          Case{CameraLookup::ByPath, "Rig/UI Camera", "", ui},
                          Case{CameraLookup::ByPath, "/Rig", "", nullptr}, // an object without a camera
                          Case{CameraLookup::ByPath, "/Nowhere", "", nullptr},
                          Case{CameraLookup::ByTag, "", CameraFinder::kDefaultTag, main},
                          Case{CameraLookup::ByTag, "", "Player", nullptr}}) {
        CameraFinder finder;
        finder.lookup = c.lookup;
        finder.path = c.path;
        finder.tag = c.tag;
        EXPECT_EQ(finder.Find(), c.found) << static_cast<int>(c.lookup) << " " << c.path << c.tag;
    }

    // Disabled cameras and inactive objects are not found.
    CameraFinder byDefault;
    EXPECT_EQ(byDefault.lookup, CameraLookup::ByType);
    ui->SetEnabled(false);
    EXPECT_EQ(byDefault.Find(), main);
    main->SetEnabled(false);
    EXPECT_EQ(byDefault.Find(), nullptr);
    CameraFinder byTag;
    byTag.lookup = CameraLookup::ByTag;
    EXPECT_EQ(byTag.Find(), nullptr);
    main->SetEnabled(true);
    // The camera component is enabled again by now, so a null result can only come from its object
    // being inactive.
    mainObject->SetActive(false);
    EXPECT_EQ(byTag.Find(), nullptr);
}

} // namespace
