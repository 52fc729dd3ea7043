/*
 * Checks the numeric helpers that have no engine counterpart to compare with: angles, segment
 * crossings, matrices, the refining spline, hashing, noise, random numbers and the small
 * containers. Each test builds its own objects, and expected values come from arithmetic or from a
 * property such as a period.
 */
#include "mathlib/numeric/containers/cache.h"
#include "mathlib/numeric/containers/graph.h"
#include "mathlib/numeric/containers/indexed_deque.h"
#include "mathlib/numeric/cryptography.h"
#include "mathlib/numeric/matrix4x4_extensions.h"
#include "mathlib/numeric/random/noise3.h"
#include "mathlib/numeric/random/normal_random.h"
#include "mathlib/numeric/spline.h"

#include <gmock/gmock.h>

using namespace Orvane::MathLib;
using Engine::Quaternion;
using Engine::Vector3;

TEST(Mathfx, AnglesTakeTheShorterWay) {
    // 6.2 is brought beside 0.1 by taking off a full turn: 6.2 - 2π = -0.0832. The second function
    // returns the way left to go, 0.1 + 0.0832.
    EXPECT_NEAR(Mathfx::CorrectFromAngle(6.2f, 0.1f), -0.0832, 1e-4);
    EXPECT_NEAR(Mathfx::CorrectFromAngle2(6.2f, 0.1f), 0.1832, 1e-4);
    EXPECT_NEAR(Mathfx::FindNearestAngle(0.1f, 6.2f), -0.0832, 1e-4);
    // Going up from 0.5 to 6 takes 5.5 radians, going down only 0.78, so the sign is negative.
    EXPECT_EQ(Mathfx::RotateDirection(0.5f, 6), -1);
    EXPECT_EQ(Mathfx::RotateDirection(6, 0.5f), 1);
    EXPECT_NEAR(Mathfx::RecalcMediumAngleInDegrees(10, 100, 0.5f), 55, 1e-3);
}

TEST(Mathfx, SegmentsCrossOnlyWithinTheirEnds) {
    EXPECT_EQ(Mathfx::LineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}), (Engine::Vector2{1, 1}));
    EXPECT_FALSE(Mathfx::LineIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}));
    // The lines would meet at (1, 1), but the first segment ends at (0.5, 0.5).
    EXPECT_FALSE(Mathfx::LineIntersection({0, 0}, {0.5f, 0.5f}, {0, 2}, {2, 0}));
}

TEST(Mathfx, ARotationSurvivesItsMatrixEvenAtAHalfTurn) {
    // At 180° w is zero, so a method that divides by w fails; at 250° w is negative.
    for (const float degrees : {0.0f, 70.0f, 180.0f, 250.0f}) {
        const Quaternion q = Quaternion::AngleAxis(degrees, {1, -2, 3});
        const Quaternion back = Matrix4x4Extensions::CalcRotation(Matrix4x4Extensions::Rotation(q));
        // The absolute value is needed because q and -q have the same matrix.
        EXPECT_NEAR(std::abs(Quaternion::Dot(q, back)), 1, 1e-5) << degrees;
    }
}

TEST(Spline, RefinesAStepThatIsTooCoarse) {
    const auto circle = [](double t) { return Vector3{float(std::cos(t)), float(std::sin(t)), 0}; };
    Spline spline(circle);
    // Until a step is set, the value at 0 stands for every time asked.
    EXPECT_EQ(spline.GetValue(5), circle(0));
    // Four radians are more than half the circle, so the bound of 0.02 holds only if the spline
    // adds nodes between.
    spline.SetStep(4);
    for (double t = -3; t < 9; t += 0.37)
        EXPECT_LT(Vector3::Distance(spline.GetValue(t), circle(t)), 0.02) << t;
}

TEST(Generators, GiveTheirKnownValues) {
    EXPECT_EQ(Cryptography::MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // A character outside ASCII is hashed as one question mark, so different texts can share a
    // hash.
    EXPECT_EQ(Cryptography::MD5Hash("é"), Cryptography::MD5Hash("?"));

    const Noise3 noise;
    // The noise is zero at whole coordinates and repeats every 256 along an axis, as the shifted
    // point below shows.
    EXPECT_EQ(noise.Value({3, -7, 255}), 0);
    EXPECT_NE(noise.Value({0.5f, 0.25f, -0.75f}), 0);
    EXPECT_EQ(noise.Value({0.5f, 0.25f, -0.75f}), noise.Value({256.5f, 0.25f, -256.75f}));

    NormalRandom normal(7);
    double squares = 0;
    for (int i = 0; i < 10000; ++i)
        squares += std::pow(normal.Next(4), 2);
    // The argument of Next is the variance: taken as a standard deviation, 4 would give a mean
    // square of 16.
    EXPECT_NEAR(squares / 10000, 4, 0.2);
}

TEST(Containers, KeepOrderIndicesAndResults) {
    const auto graph = Graph<int>::FromArcs({{1, 2}, {2, 3}, {1, 3}});
    // -1 follows arcs backwards; the sources come in the order the arcs were given.
    EXPECT_THAT(graph.Neighbour(3, -1), testing::ElementsAre(2, 1));
    EXPECT_EQ(Graph<int>::FromArcs({{1, 2}}).ToString(), "[Graph]\nvertices:\n1\n2\narcs:\n1 <-> 2\n");

    IndexedDeque<char> deque;
    EXPECT_THROW(deque.RemoveFirst(), std::out_of_range);
    for (const char item : {'x', 'y', 'z'})
        deque.AddFirst(item);
    // Adding at the front counts down and leaves existing indices alone: x stays 0, y is -1, z is
    // -2.
    EXPECT_EQ(deque[-2], 'z');
    EXPECT_EQ(deque[0], 'x');

    int calls = 0;
    Cache<int, int, int> cache([&](int, int) { return ++calls; });
    EXPECT_EQ(cache.CachedData(1, 0), 1);
    // Changing only the first argument does not recompute here, while CacheEx keeps a result for
    // each first argument side by side.
    EXPECT_EQ(cache.CachedData(2, 0), 1);
    CacheEx<int, int, int> perObject([&](int, int) { return ++calls; });
    EXPECT_EQ(perObject.CachedData(1, 0), 2);
    EXPECT_EQ(perObject.CachedData(2, 0), 3);
    EXPECT_EQ(perObject.CachedData(1, 0), 2);
    EXPECT_EQ(perObject.CachedData(1, 5), 4);
}
