/*
 * Small meshes are built in code, given to colliders, and probed with rays, cylinders and a
 * walking character. The ground follows a formula, so expected heights can be computed without
 * asking the physics under test. Walker tests call SimpleMove and then step the driver once a
 * frame, while Move acts at once and is checked straight after the call. The last test counts
 * fixed steps against elapsed time.
 */
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "support/engine/engine_driver.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Testing;

namespace {

/// Gently rolling ground, `cells` squares of one unit a side across, centred on the origin.
float GroundHeight(float x, float z) {
    // Heights stay within 0.3 of zero and slopes are gentle. At (3, 2) the height is 0.3 x sin 1.5
    // x cos 0.8, about 0.21.
    return 0.3f * std::sin(x * 0.5f) * std::cos(z * 0.4f);
}

// With 40 cells the mesh has 41 x 41 vertices and spans -20 to 20 in x and z. An even count puts
// vertices on whole coordinates, where mesh and formula agree; between them the flat triangles
// depart slightly from the curve.
MeshData Ground(int cells = 40) {
    MeshData mesh;
    const float half = cells / 2.0f;
    for (int row = 0; row <= cells; ++row)
        for (int column = 0; column <= cells; ++column) {
            const float x = float(column) - half, z = float(row) - half;
            mesh.vertices.push_back({x, GroundHeight(x, z), z});
        }
    auto& triangles = mesh.subMeshes.emplace_back();
    // A row holds one vertex more than it has cells, so with 40 cells the vertex at row 1, column
    // 0 is number 41.
    const auto at = [&](int row, int column) { return std::uint32_t(row * (cells + 1) + column); };
    // Both triangles of a cell share its diagonal and are wound so that the cross product of their
    // first two edges points up. Swapping two indices would turn that face downward.
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column)
            triangles.insert(triangles.end(), {at(row, column), at(row + 1, column), at(row, column + 1),
                                               at(row, column + 1), at(row + 1, column), at(row + 1, column + 1)});
    return mesh;
}

/// A closed box of `size` with its base centred at `base`.
MeshData Box(Vector3 base, Vector3 size) {
    MeshData mesh;
    // The bits of the corner number choose the side: 1 for x, 2 for the top, 4 for z. Corner 6 is
    // thus the top one at low x and high z.
    for (int corner = 0; corner < 8; ++corner)
        mesh.vertices.push_back(base + Vector3{(corner & 1 ? 0.5f : -0.5f) * size.x, corner & 2 ? size.y : 0,
                                               (corner & 4 ? 0.5f : -0.5f) * size.z});
    // Two triangles a face, in the order low z, high z, bottom, top, low x, high x. All are wound
    // to face outward, by the same rule as the ground, and the indices depend on the corner
    // numbering above.
    mesh.subMeshes = {
        {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5}};
    return mesh;
}

// GoogleTest makes a new fixture for each test, so each starts with its own driver. The collider
// returned belongs to its scene object, so the reference must not be used once that object is
// destroyed.
class Colliding : public testing::Test {
protected:
    MeshCollider& AddCollider(const MeshData& mesh) {
        return SceneObject::Create("Collider").AddComponent<MeshCollider>(mesh);
    }

    EngineDriver driver{{.graphics = false}};
};

TEST_F(Colliding, ARayFindsTheNearestSurfaceOfTheMovedTurnedAndScaledColliders) {
    MeshCollider& ground = AddCollider(Ground());
    // The direction has length 2 on purpose: the distance must still come back in world units,
    // about 5 - 0.21 = 4.79, and not halved.
    const auto down = Physics::RayCast({3, 5, 2}, {0, -2, 0}, 100);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->point.y, GroundHeight(3, 2), 0.02f);
    EXPECT_GT(down->normal.y, 0.9f);
    EXPECT_NEAR(down->distance, 5 - GroundHeight(3, 2), 0.02f);
    EXPECT_EQ(down->collider.Get(), &ground);

    // A box raised, turned and stretched: its top is at 2 x 1 + 1 = 3, and it is hit before the ground.
    MeshCollider& box = AddCollider(Box({}, {1, 1, 1}));
    box.Object().SetPosition({3, 1, 2});
    box.Object().SetRotation(Quaternion::Euler(0, 45, 0));
    box.Object().SetLocalScale({1, 2, 1});
    const auto top = Physics::RayCast({3, 5, 2}, -Vector3::Up());
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 3, 1e-3f);
    EXPECT_EQ(top->collider.Get(), &box);
    // Turned by 45 degrees, its corner reaches x = 3 + 0.707 along the diagonal.
    EXPECT_TRUE(Physics::RayCast({3.65f, 5, 2}, -Vector3::Up())->collider.Get() == &box);
    // Asked alone, the ground answers for itself.
    EXPECT_NEAR(ground.RayCast({3, 5, 2}, -Vector3::Up(), 100)->point.y, GroundHeight(3, 2), 0.02f);

    box.SetEnabled(false);
    EXPECT_EQ(Physics::RayCast({3, 5, 2}, -Vector3::Up())->collider.Get(), &ground);
    // A reach of 2 from y = 5 ends at y = 3, far above the ground at about 0.21.
    EXPECT_FALSE(Physics::RayCast({3, 5, 2}, -Vector3::Up(), 2)) << "out of reach";
    EXPECT_FALSE(Physics::RayCast({3, 5, 2}, {}, 100)) << "no direction";
    EXPECT_FALSE(box.RayCast({3, 5, 2}, -Vector3::Up(), 100)) << "switched off";
    ground.Object().Destroy();
    driver.Step();
    // The box still exists but is switched off, so a count of zero also shows that disabled
    // colliders are left out.
    EXPECT_EQ(Physics::ColliderCount(), 0);
    EXPECT_FALSE(Physics::RayCast({3, 5, 2}, -Vector3::Up()));
}

TEST_F(Colliding, AWalkerKeepsToTheGroundClimbsSmallRocksAndIsStoppedByWalls) {
    AddCollider(Ground());
    // The base is sunk 0.1 below the ground at its centre, so 0.2 of the 0.3 height stands out as
    // a step to climb.
    AddCollider(Box({-4, GroundHeight(-4, 0) - 0.1f, 0}, {0.6f, 0.3f, 3}));
    // The wall's near face is at x = 6 - 0.25 = 5.75, and it reaches 10 units to either side of
    // the walker's path.
    AddCollider(Box({6, -1, 0}, {0.5f, 4, 20}));
    auto& walker = SceneObject::Create("Walker").AddComponent<CharacterController>();
    walker.Object().SetPosition({-10, 3, 0});

    float lowest = 1, highest = -1;
    // Twelve seconds at 2 units a second would carry the walker 24 units, from -10 to 14, so it
    // meets the wall and goes on pressing against it.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        walker.SimpleMove({2, 0, 0});
        driver.Step();
        const Vector3 feet = walker.Object().Position();
        if (walker.IsGrounded()) {
            lowest = std::min(lowest, feet.y - GroundHeight(feet.x, feet.z));
            highest = std::max(highest, feet.y - GroundHeight(feet.x, feet.z));
        }
        // The ray starts 5 above the feet and finds the topmost surface there, rock included, so
        // this holds while climbing as well.
        const float ground = Physics::RayCast(feet + Vector3::Up() * 5, -Vector3::Up())->point.y;
        ASSERT_GE(feet.y, ground - 1e-4f) << "sank at x = " << feet.x;
    }
    const Vector3 end = walker.Object().Position();
    EXPECT_TRUE(walker.IsGrounded());
    // Along z = 0 the flat triangles dip up to 0.3 x 0.25 / 8, about 0.009, below the curve, so
    // feet resting on the mesh may be that much under the formula.
    EXPECT_GT(lowest, -0.01f);
    // The rock 0.2 above the ground was climbed; the wall at x = 6 stopped the walk before its face.
    EXPECT_GT(highest, 0.15f);
    EXPECT_GT(end.x, 4.5f);
    EXPECT_LT(end.x, 6 - 0.25f - walker.radius + 0.05f);
}

// A block that drives into a walker standing still, as a rover may, pushes it ahead and never through it; the
// ground under it pushes nothing.
TEST_F(Colliding, ABlockDrivenIntoAWalkerPushesItAsideAndTheGroundDoesNot) {
    AddCollider(Ground());
    auto& walker = SceneObject::Create("Walker").AddComponent<CharacterController>();
    walker.Object().SetPosition({0, 1, 0.3f});
    for (int frame = 0; frame < 90; ++frame) {
        walker.SimpleMove({});
        driver.Step();
    }
    ASSERT_TRUE(walker.IsGrounded());
    const Vector3 standing = walker.Object().Position();
    // An empty move still resolves overlaps, which is how the block pushes the walker below. Here
    // it must leave a walker at rest where it is.
    walker.Move({});
    EXPECT_NEAR(Vector3::Distance(walker.Object().Position(), standing), 0, 1e-4f) << "the ground pushes nothing";
    EXPECT_TRUE(Physics::CylinderOverlaps({0, 5, 0}, walker.radius, walker.height).empty());
    // From y = -1 the cylinder reaches up through the ground, while at y = 5 it is clear of it.
    EXPECT_FALSE(Physics::CylinderOverlaps({0, -1, 0}, walker.radius, walker.height).empty());

    MeshCollider& block = AddCollider(Box({}, {1, 1.2f, 1}));
    // The block advances 0.05 a frame. It is placed and the driver stepped before the empty move,
    // so that the walker meets the block's new position.
    for (float x = -3; x < 3; x += 0.05f) {
        block.Object().SetPosition({x, GroundHeight(x, 0) - 0.3f, 0});
        driver.Step();
        walker.Move({});
        const Vector3 feet = walker.Object().Position();
        // The walker's middle stays out of the block's side.
        ASSERT_FALSE(std::abs(feet.x - x) < 0.5f + walker.radius - 0.05f &&
                     std::abs(feet.z) < 0.5f + walker.radius - 0.05f)
            << "driven through at x = " << x;
    }
    // The block's centre stops near 3 with its front face half a unit ahead, so a walker left
    // behind or passed through would be short of this.
    EXPECT_GT(walker.Object().Position().x, 3) << "pushed ahead all the way";
}

TEST_F(Colliding, AWalkerFallsToTheGroundAndAFrameOfNoTimeMovesNothing) {
    AddCollider(Ground());
    auto& walker = SceneObject::Create("Walker").AddComponent<CharacterController>();
    walker.Object().SetPosition({1, 4, 1});
    // The loop ends at the first grounded frame; the limit of 120 keeps a walker that never lands
    // from hanging the test.
    for (int frame = 0; frame < 120 && !walker.IsGrounded(); ++frame) {
        walker.SimpleMove({});
        driver.Step();
    }
    EXPECT_TRUE(walker.IsGrounded());
    EXPECT_NEAR(walker.Object().Position().y, GroundHeight(1, 1), 0.05f);
    // A move up is not taken back by the walk's following of the ground.
    const float stood = walker.Object().Position().y;
    walker.Move({0, 1, 0});
    EXPECT_NEAR(walker.Object().Position().y, stood + 1, 1e-3f);
    EXPECT_FALSE(walker.IsGrounded());
    // One unit of this move undoes the rise and the ground must stop the rest.
    walker.Move({0, -2, 0});
    EXPECT_TRUE(walker.IsGrounded());

    // Put below the ground, it comes back up onto it.
    walker.Object().SetPosition({1, GroundHeight(1, 1) - 0.5f, 1});
    walker.Move({0.1f, 0, 0});
    const Vector3 feet = walker.Object().Position();
    EXPECT_GE(feet.y, Physics::RayCast(feet + Vector3::Up() * 5, -Vector3::Up())->point.y - 1e-4f);

    const Vector3 before = walker.Object().Position();
    walker.Move({NAN, 0, 0});
    // NaN compares unequal to everything, itself included, so this would fail if the bad move had
    // reached the position.
    EXPECT_EQ(walker.Object().Position(), before);
}

class StepCounter : public Component {
public:
    int steps = 0;

private:
    void FixedUpdate() override { ++steps; }
};

TEST_F(Colliding, PhysicsStepsComeAtTheirOwnRateWhateverTheFrameRate) {
    auto& counter = SceneObject::Create("Counter").AddComponent<StepCounter>();
    // Two seconds should give about 100 fixed steps over 120 frames. One step of leeway covers
    // where the interval begins and ends.
    driver.Wait(2);
    // 50 steps a second at 60 frames a second.
    EXPECT_NEAR(counter.steps, 2 / Time::FixedDeltaTime(), 1);
}

} // namespace
