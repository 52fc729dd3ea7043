#include "engine/effects/skid_marks.h"
#include "support/engine/engine_driver.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Testing;

namespace {

class Marks : public testing::Test {
protected:
    SkidMarks& AddMarks(int capacity) { return SceneObject::Create("Tracks").AddComponent<SkidMarks>(capacity, 0.5f); }

    EngineDriver driver{{.graphics = false}};
};

TEST_F(Marks, EachMarkJoinsTheOneBeforeByAQuadAcrossTheWay) {
    SkidMarks& marks = AddMarks(8);
    marks.Object().SetPosition({0, 5, 0});
    EXPECT_FALSE(marks.LocalBounds()) << "nothing to draw yet";
    int last = marks.AddSkidMark({0, 0, 0}, Vector3::Up(), 1, SkidMarks::NONE);
    last = marks.AddSkidMark({1, 0, 0}, Vector3::Up(), 0.5f, last);
    EXPECT_EQ(marks.QuadCount(), 1);
    // Driving along +X, the quad is half a unit wide across Z, just above the ground, in the object's own space.
    const Bounds bounds = *marks.LocalBounds();
    EXPECT_NEAR(bounds.Size().z, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.Size().x, 1, 1e-5f);
    EXPECT_NEAR(bounds.center.y, -5 + 0.01f, 1e-4f);
    const MeshData& strip = marks.Strip().Data();
    EXPECT_EQ(strip.colors[last * 4 + 2].a, 128) << "the new end has its own strength";
    EXPECT_EQ(strip.colors[last * 4].a, 255);

    // A mark without a previous one starts a new strip; a bad one is not taken.
    marks.AddSkidMark({5, 0, 0}, Vector3::Up(), 1, SkidMarks::NONE);
    EXPECT_EQ(marks.QuadCount(), 1);
    EXPECT_EQ(marks.AddSkidMark({NAN, 0, 0}, Vector3::Up(), 1, last), last);
    EXPECT_EQ(marks.AddSkidMark({1, 0, 0}, {}, 1, last), last);
    EXPECT_EQ(marks.Count(), 3);
}

TEST_F(Marks, AStripNeverHoldsMoreThanItsCapacity) {
    SkidMarks& marks = AddMarks(16);
    int last = SkidMarks::NONE;
    for (int i = 0; i < 1000; ++i)
        last = marks.AddSkidMark({std::cos(i * 0.1f) * 5, 0, std::sin(i * 0.1f) * 5}, Vector3::Up(), 1, last);
    EXPECT_EQ(marks.Count(), 16);
    // The oldest mark of the sixteen lost the one it was joined to.
    EXPECT_EQ(marks.QuadCount(), 15);
    EXPECT_EQ(marks.Strip().Data().vertices.size(), 16 * 4) << "four corners for each mark's place";
    EXPECT_EQ(marks.Strip().Data().subMeshes.front().size(), 16 * 6);
    // Only the last sixteen are drawn: they lie within the last 1.6 radians of the circle.
    EXPECT_LT(marks.LocalBounds()->Size().Magnitude(), 10);
}

// Marks laid every centimetre over bumpy ground wobble a few millimetres sideways; the strip keeps running straight
// across the way it goes rather than turning with each short step, so that neighbouring quads do not fold over one
// another.
TEST_F(Marks, AStripOfCloseMarksOnBumpyGroundKeepsItsWayAcross) {
    SkidMarks& marks = AddMarks(300);
    int last = SkidMarks::NONE;
    for (int i = 0; i < 300; ++i)
        last = marks.AddSkidMark({float(i) * 0.01f, 0, i % 2 == 0 ? 0.004f : -0.004f}, Vector3::Up(), 1, last);
    const MeshData& strip = marks.Strip().Data();
    int turned = 0;
    // The first width of the strip has no longer way behind it.
    for (int i = 60; i < 300; ++i) {
        const Vector3 across = strip.vertices[std::size_t(i) * 4 + 3] - strip.vertices[std::size_t(i) * 4 + 2];
        turned += std::abs(across.x) > 0.1f * across.Magnitude();
    }
    EXPECT_EQ(turned, 0);
}

// A strip is pressed ground only where an older mark lies, not beside its own last marks: a track that comes back
// over itself, or crosses another, finds the ground there already pressed, and only there.
TEST_F(Marks, GroundIsPressedWhereAnOlderMarkLiesNotUnderTheStripsOwnEnd) {
    SkidMarks& marks = AddMarks(2048);
    marks.Object().SetPosition({3, 0, 0});
    // Round a circle of radius 2, every 2 cm, in the world.
    int last = SkidMarks::NONE;
    const auto at = [](int i) { return Vector3{3 + 2 * std::cos(i * 0.01f), 0, 2 * std::sin(i * 0.01f)}; };
    for (int i = 0; i < 600; ++i) {
        EXPECT_FALSE(marks.IsPressed(at(i), last)) << "mark " << i << " pressed on its own strip's end";
        last = marks.AddSkidMark(at(i), Vector3::Up(), 1, last);
    }
    // Back where the circle began, and across it, the ground is pressed; well away from it, not.
    EXPECT_TRUE(marks.IsPressed(at(0), last));
    EXPECT_TRUE(marks.IsPressed(at(100) + Vector3{0, 0, 0.1f}, SkidMarks::NONE));
    EXPECT_FALSE(marks.IsPressed(at(100) * 0.5f, last));
    // The strip's own marks were laid at their full strength; one laid at full strength again over the circle's
    // start darkens the pressed ground only a share as much again.
    const MeshData& strip = marks.Strip().Data();
    EXPECT_EQ(strip.colors[std::size_t(last) * 4 + 2].a, 255);
    last = marks.AddSkidMark(at(0), Vector3::Up(), 1, last);
    EXPECT_EQ(strip.colors[std::size_t(last) * 4 + 2].a, std::lround(SkidMarks::PRESSED_AGAIN * 255));
}

} // namespace
