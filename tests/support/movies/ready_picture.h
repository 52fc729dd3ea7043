/// A picture of a movie's stage once its simplified bodies have their maps, as they load them when first seen.
#pragma once

#include "engine/scene/scene_object.h"
#include "movies/bodies/planet_fake.h"
#include "support/engine/engine_driver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace Testing {

/// Steps until every body under `root` has its maps, then `settle` frames more, and keeps the picture as `name`.
inline Engine::Image PictureWhenMapsAreIn(EngineDriver& driver, const Engine::SceneObject& root,
                                          const std::string& name, int settle) {
    const auto bodies = root.GetComponentsInChildren<Orvane::Skyloom::PlanetFake>();
    EXPECT_TRUE(driver.StepUntil([&] {
        return std::ranges::all_of(
            bodies, [](const auto* body) { return body->Surface() && body->Surface()->TexturesPrepared(); });
    })) << name;
    driver.Step(settle);
    return driver.Screenshot(name);
}

} // namespace Testing
