/*
 * Checks the vector, quaternion and scalar helpers on values worked out by hand or taken from the
 * engine's own types. The tests share no state; what they share is ExpectNear, which compares
 * vectors by distance. Rotations are judged by where they send a vector, so q and -q, the same
 * rotation, both pass.
 */
#include "mathlib/numeric/math_ex.h"
#include "mathlib/numeric/vector2i.h"
#include "mathlib/numeric/vector4d.h"

#include <gtest/gtest.h>

namespace Orvane::MathLib {
namespace {

using MathEx::PI;

// A NaN distance fails as well, because the strict comparison is then false. Checks that involve
// the engine's single-precision types pass a wider tolerance of 1e-5.
void ExpectNear(Vector3D actual, Vector3D expected, double tolerance = 1e-12) {
    EXPECT_LT(Vector3D::Distance(actual, expected), tolerance) << actual.ToString() << " " << expected.ToString();
}

TEST(Vectors, EqualityIsTolerantAndNaNIsNeitherEqualNorUnequal) {
    // The tolerance lies between these two lines: 9.9e-6 still counts as equal, 1e-5 already does
    // not.
    EXPECT_TRUE(Vector3D(9.9e-6, 0, 0) == Vector3D::Zero());
    EXPECT_TRUE(Vector3D(1e-5, 0, 0) != Vector3D::Zero());
    // With NaN both operators are false, so neither may be written as the negation of the other.
    EXPECT_FALSE(Vector3D(NAN, 0, 0) == Vector3D::Zero());
    EXPECT_FALSE(Vector3D(NAN, 0, 0) != Vector3D::Zero());
}

TEST(Vectors, AnglesArePreciseWhenSmallAndFiniteWhenOpposite) {
    // An arccosine would give 0 here: the cosine is 1 - 5e-25, which a double rounds to 1.
    EXPECT_NEAR(Vector3D::Angle({1, 0, 0}, {1, 1e-12, 0}), 1e-12, 1e-24);
    EXPECT_DOUBLE_EQ(Vector3D::Angle({1, 0, 0}, {0, 1, 0}), PI / 2);
    EXPECT_EQ(Vector3D::Angle({}, {0, 1, 0}), 0);
    for (int i = 1; i < 50; ++i) {
        const Vector4D v(i, 0.3, -7, 0.1 * i);
        // Rounding can push a cosine just below -1, where an arccosine is NaN, and NaN fails this
        // check.
        EXPECT_NEAR(Vector4D::Angle(v, -3 * v), PI, 1e-7);
    }
}

TEST(Vectors, DistanceToSegmentUsesTheNearestPoint) {
    EXPECT_EQ(Vector3D::DistanceToSegment({0, 1, 0}, {-1, 0, 0}, {1, 0, 0}), 1);
    EXPECT_EQ(Vector3D::DistanceToSegment({3, 0, 0}, {-1, 0, 0}, {1, 0, 0}), 2);
    EXPECT_EQ(Vector3D::DistanceToSegment({-4, 0, 0}, {-1, 0, 0}, {1, 0, 0}), 3);
    // Both ends coincide, so dividing by the squared length would be 0/0; the distance to that
    // point is 5, from 3 and 4.
    EXPECT_EQ(Vector3D::DistanceToSegment({3, 4, 0}, {}, {}), 5);
}

TEST(Vectors, ConvertAndPrint) {
    EXPECT_EQ(Vector3D(Engine::Vector3(Vector3D(0.1, 0, 0))).x, 0.10000000149011612);
    EXPECT_EQ(Vector3D(1, 2.5, -3).ToString(), "(1.0000, 2.5000, -3.0000)");
    // Conversion cuts towards zero: -2.9 becomes -2, where rounding down would give -3.
    EXPECT_EQ(Vector2I(Engine::Vector2{2.9f, -2.9f}).ToString(), "(2, -2)");
}

TEST(QuaternionD, AgreesWithTheEngineAndMirrorsBothWays) {
    const QuaternionD q = QuaternionD::EulerDeg(20, 130, -70);
    ExpectNear(q * Vector3D(1, 2, 3), Engine::Quaternion::Euler(20, 130, -70) * Engine::Vector3{1, 2, 3}, 1e-5);
    ExpectNear(QuaternionD::Rh2Lh(q) * Vector3D::One(), QuaternionD::Rh2Lh2(q) * Vector3D::One(), 1e-5);
    // The product does not normalise: a quaternion of length 2 scales the vector by 2² = 4.
    // Inverse divides by the same square, 2 / 4 = 0.5.
    ExpectNear(QuaternionD(0, 0, 0, 2) * Vector3D::Right(), {4, 0, 0});
    EXPECT_EQ(QuaternionD(0, 0, 0, 2).Inverse().w, 0.5);
}

TEST(QuaternionD, AimsAnywhereIncludingStraightBackAndAlongUp) {
    const Vector3D directions[] = {{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {1, -1, 1}, {-3, 1, -9}};
    for (const Vector3D raw : directions) {
        const Vector3D direction = raw.Normalized();
        // Opposite vectors have a zero cross product, so the turn needs another axis; only the
        // landing place is checked.
        ExpectNear(QuaternionD::FromToRotation(direction, -direction) * direction, -direction);
        ExpectNear(QuaternionD::FromToRotation(Vector3D::Up(), direction) * Vector3D::Up(), direction);
        // The pairs include an up vector parallel or opposite to the direction, which fixes no
        // sideways axis.
        for (const Vector3D up : directions)
            ExpectNear(QuaternionD::LookRotation(direction, up) * Vector3D::Forward(), direction);
    }
    EXPECT_EQ(QuaternionD::FromToRotation({}, Vector3D::Up()).w, 1);
}

TEST(QuaternionD, TakesTheShorterWay) {
    // These are 18° and 342°. The short way passes through 0°; a plain average would give 180° and
    // turn Right to the left.
    const auto half = QuaternionD::Slerp(QuaternionD::YRotation(0.1 * PI), QuaternionD::YRotation(1.9 * PI), 0.5);
    ExpectNear(half * Vector3D::Right(), Vector3D::Right());
    const auto [axis, angle] = QuaternionD::YRotation(1.5 * PI).GetAxisAngleAbs();
    ExpectNear(axis * angle, Vector3D::Down() * (PI / 2));
    // 3 radians, about 172°, leave the up axis nearly upside down, so it settles on the nearer
    // vertical, Down.
    ExpectNear(QuaternionD::SetVertical(QuaternionD::ZRotation(3), Vector3D::Up()) * Vector3D::Up(), Vector3D::Down());
}

TEST(MathEx, WrapsClampsAndInterpolates) {
    // The result takes the divisor's sign, where std::fmod would return -1.
    EXPECT_EQ(MathEx::Remainder(-1.0, 360.0), 359);
    EXPECT_EQ(MathEx::Remainder(-360.0, 360.0), 0);
    EXPECT_EQ(MathEx::Remainder(-7, 3), 2);
    // The range includes π and excludes -π, so a half turn has one form.
    EXPECT_EQ(MathEx::toPI(-PI), PI);
    EXPECT_EQ(MathEx::clamp(5, 10, 0), 0);
    EXPECT_DOUBLE_EQ(MathEx::ClampRubber(3, 0, 2, 0, 10), 8.0 / 3);
    EXPECT_EQ(MathEx::ClampRubber(-3, 0, 2, -10, 10), 0);
    EXPECT_DOUBLE_EQ(MathEx::Spline(1, 5, 2, -3, 4, 4), 5);
    const float xs[] = {0, 10}, ys[] = {1, 101};
    EXPECT_EQ(MathEx::Interpolate(-1, xs, ys), 1);
    EXPECT_EQ(MathEx::Interpolate(5, xs, ys), 51);
    EXPECT_EQ(MathEx::Interpolate(11, xs, ys), 101);
}

TEST(MathEx, AStepReportsArrivalOneCallLate) {
    float value = 0;
    EXPECT_FALSE(MathEx::go_to(value, 1, 0.6f));
    // The step stops at 1 instead of reaching 1.2, yet the call still returns false: true means
    // the value was there before the call.
    EXPECT_FALSE(MathEx::go_to(value, 1, 0.6f));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(MathEx::go_to(value, 1, 0.6f));
}

TEST(MathEx, TangentsTouchTheSphereOnTheRequestedSide) {
    const Engine::Vector3 centre{10, 0, 0};
    // The centre is 10 away and the radius 6, so the tangent point lies 6²/10 = 3.6 back towards
    // the start and 6·8/10 = 4.8 sideways, on the side of the third point. The result is relative
    // to the centre.
    const Vector3D offset = MathEx::CircleTangent(centre, {}, Engine::Vector3{10, 5, 0}, 6);
    ExpectNear(offset, {-3.6, 4.8, 0}, 1e-5);
    ExpectNear(MathEx::CircleTangent({}, centre, 6.0f, 36.0f)[0], {-3.6, 0, 4.8}, 1e-5);
    // From inside the sphere there is no tangent: 10² - 20² is negative and its root NaN, which
    // callers can test for.
    EXPECT_TRUE(std::isnan(MathEx::CircleTangent({}, centre, 20.0f, 400.0f)[0].z));
}

} // namespace
} // namespace Orvane::MathLib
