/*
 * Checks the vector, rotation, matrix and ray arithmetic: its conventions, its answers to
 * degenerate input and its precision at very large distances. Positions are compared by distance,
 * to within a thousandth of a unit.
 */
#include "engine/base/geometry.h"
#include "engine/base/matrix4x4.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

#define EXPECT_CLOSE(a, b) EXPECT_LT(Vector3::Distance(a, b), 1e-3f)

TEST(Math, RotationsAreLeftHandedAndTurnAboutZThenXThenY) {
    EXPECT_CLOSE(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    // Z comes first and turns right into up, then X turns up into forward; in the other order the
    // result would be up.
    EXPECT_CLOSE(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward());
    // The last angles point straight down, where Y and Z turn about the same axis and the split
    // between them must be chosen.
    for (const Vector3 angles : {Vector3{10, 200, 30}, Vector3{300, 5, 350}, Vector3{90, 40, 0}})
        EXPECT_CLOSE(Quaternion::Euler(angles).EulerAngles(), angles);
    const Quaternion look = Quaternion::LookRotation({3, 0, 0});
    EXPECT_CLOSE(look * Vector3::Forward(), Vector3::Right());
    EXPECT_CLOSE(look * Vector3::Up(), Vector3::Up());
}

TEST(Math, DegenerateInputGivesUsableValues) {
    EXPECT_EQ(Vector3{}.Normalized(), Vector3{});
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion{});
    EXPECT_CLOSE(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    EXPECT_CLOSE(Quaternion::FromToRotation(Vector3::Up(), -Vector3::Up()) * Vector3::Up(), -Vector3::Up());
    EXPECT_EQ(Matrix4x4::Scale({}).Inverse().MultiplyPoint(Vector3::One()), Vector3{});
    EXPECT_EQ(Mathf::ToInt(NAN), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e30), INT_MAX);
}

TEST(Math, HoldsAtGalacticScale) {
    const Matrix4x4 matrix = Matrix4x4::TRS({1e14f, 0, 0}, Quaternion::Euler(10, 20, 30), Vector3::One() * 2e14f);
    // The determinant is near 8e42, beyond the largest float of about 3.4e38.
    EXPECT_CLOSE(matrix.Inverse().MultiplyPoint(matrix.MultiplyPoint(Vector3::One())), Vector3::One());
    // The squared distance is 1e14, where neighbouring floats lie millions apart, so offsets of
    // 0.5 and 1.5 vanish if squares are subtracted in float.
    EXPECT_TRUE(Ray{}.HitSphere({0.5f, 0, 1e7f}, 1));
    EXPECT_FALSE(Ray{}.HitSphere({1.5f, 0, 1e7f}, 1));
}

TEST(Math, SmoothDampArrivesWithoutOvershooting) {
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 120; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.2f, 1 / 60.0f);
        ASSERT_LE(value, 10);
    }
    EXPECT_NEAR(value, 10, 1e-3);
}

} // namespace
