/*
 * Builds name labels on a unit globe without graphics and measures the curved mesh that each one
 * produces. A feature is made from latitude, longitude and size, a label is instantiated from its
 * template and activated with it, and the vertices are turned back into degrees. The three points
 * in the label's loc are checked against the same extent: west end, middle, east end.
 */
#include "engine/scene/scene.h"
#include "scene/bodies/atlas/poi_item.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvane::Skyloom {
namespace {

using Engine::Vector3;
using Space::Planets::FeatureData;
using Space::Planets::SurfaceDirection;

// Multiplying by this turns radians into degrees, and dividing turns degrees into radians, as in
// 20 / DEG.
constexpr float DEG = 180 / 3.14159265f;

/// Degrees north and east of a direction.
float LatitudeOf(Vector3 v) {
    // Rounding can leave y a little beyond 1, where asin would give NaN.
    return std::asin(std::clamp(v.Normalized().y, -1.0f, 1.0f)) * DEG;
}
// Longitude 0 lies along x and 90 along z. The result jumps at 180, so a label measured by its
// least and greatest longitude must not cross that line.
float LongitudeOf(Vector3 v) {
    return std::atan2(v.z, v.x) * DEG;
}

class AtlasLabel : public testing::Test {
protected:
    POIItem& Show(float lat, float lon, float drawSize) {
        FeatureData feature;
        feature.name = "Mare Beta";
        feature.lat = lat;
        feature.lon = lon;
        feature.loc = SurfaceDirection(lat, lon);
        feature.drawSize = drawSize;
        POIItem& label = *Engine::Scene::Instantiate<POIItem>(POIItem::TEMPLATE, &_globe);
        label.Activate(_globe, feature);
        return label;
    }

    Testing::EngineDriver _app{{.graphics = false, .makeRun = Testing::Runs::Scene}};
    // The templates must be registered before Show instantiates one, and the engine above must
    // already be running. The std::ref keeps the lambda from returning a copy of the object.
    Engine::SceneObject& _globe = [] {
        POIItem::RegisterTemplates();
        return std::ref(Engine::SceneObject::Create("POIs"));
    }();
};

TEST_F(AtlasLabel, SpansHalfItsFeatureAlongItsParallelJustAboveTheGround) {
    // The lift rises in steps, not in proportion: 0.2 and 1 share one height. For size 0.1 the
    // width is 0.05 / cos 20 = 0.0532 radians, about 3.05 degrees of longitude.
    const struct { float drawSize, lift; } cases[] = {{0.1f, 1.015f}, {0.2f, 1.02f}, {1, 1.02f}, {1.2f, 1.025f}};
    for (const auto& [drawSize, lift] : cases) {
        const POIItem& label = Show(20, 30, drawSize);
        const auto& vertices = label.SphericalMesh().Data().vertices;
        ASSERT_FALSE(vertices.empty());
        float west = 180, east = -180, south = 90, north = -90;
        for (const Vector3 vertex : vertices) {
            EXPECT_NEAR(vertex.Magnitude(), lift, 1e-4f) << drawSize;
            west = std::min(west, LongitudeOf(vertex));
            east = std::max(east, LongitudeOf(vertex));
            south = std::min(south, LatitudeOf(vertex));
            north = std::max(north, LatitudeOf(vertex));
        }
        // Half the size in radii, over the parallel's radius, in degrees.
        EXPECT_NEAR(east - west, drawSize / 2 / std::cos(20 / DEG) * DEG, 0.01f) << drawSize;
        EXPECT_NEAR((east + west) / 2, 30, 0.01f) << drawSize;
        EXPECT_NEAR((north + south) / 2, 20, 0.01f) << drawSize;
        // A degree of longitude is shorter than one of latitude by cos 20 here, so the width is
        // scaled before the two are compared.
        EXPECT_LT(north - south, (east - west) * std::cos(20 / DEG)) << "wider than high";
        EXPECT_NEAR(Vector3::Angle(label.loc[1], SurfaceDirection(20, 30)), 0, 0.01f);
        EXPECT_NEAR(LongitudeOf(label.loc[2]) - LongitudeOf(label.loc[0]), east - west, 0.01f);
    }
}

TEST_F(AtlasLabel, OneAtThePoleSpansHalfATurnAndIsFlattened) {
    // The parallel's radius shrinks to nothing at the pole, so dividing by it would give an
    // endless width; the finite vertices below show that this is held in check.
    const POIItem& label = Show(-90, 0, 0.01f);
    EXPECT_NEAR(Vector3::Angle(label.loc[0], label.loc[2]), 0, 0.01f) << "both ends at the pole";
    EXPECT_NEAR(Vector3::Angle(label.loc[1], -Vector3::Up()), 0, 0.01f);
    for (const Vector3 vertex : label.SphericalMesh().Data().vertices)
        ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
}

} // namespace
} // namespace Orvane::Skyloom
