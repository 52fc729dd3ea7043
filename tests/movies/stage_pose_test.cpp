// The tall pose of an object that is first shown only later in a movie, after the player has stood it tall.
#include "engine/scene/scene_object.h"
#include "movies/stage/stage_pose.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane::Skyloom::Movies;

namespace {

TEST(StagePose, AnObjectFirstActiveAfterItWasStoodTallTakesItsOffsetOnce) {
    Testing::EngineDriver driver{{.graphics = false, .makeRun = Testing::Runs::Movies}};
    SceneObject& parent = SceneObject::Create("panels");
    parent.SetActive(false);
    SceneObject& panel = parent.AddChild("panel");
    panel.SetLocalPosition({-1, 0, 0});
    auto& pose = panel.AddComponent<StagePose>();
    pose.offset = {1, 2, 0};
    pose.scale = 2;
    // The player stands every pose tall on each frame, the inactive ones too.
    pose.Apply(1);
    driver.Step();
    parent.SetActive(true);
    driver.Step();
    pose.Apply(1);
    EXPECT_EQ(panel.LocalPosition(), (Vector3{0, 2, 0}));
    EXPECT_EQ(panel.LocalScale(), (Vector3{2, 2, 2}));
    pose.Apply(0);
    EXPECT_EQ(panel.LocalPosition(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(panel.LocalScale(), (Vector3{1, 1, 1}));
}

} // namespace
