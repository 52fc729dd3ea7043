/*
 * Checks that the spline refines until it follows its function, that its values do not depend on
 * earlier queries, and that it reuses nodes.
 */
#include "mathlib/numeric/splined.h"

#include <gtest/gtest.h>

namespace Orvane::MathLib {
namespace {

Vector3D Wave(double jd) {
    return {2 + std::sin(jd), 2 + std::cos(3 * jd), 1};
}

TEST(SplineD, RefinesToItsToleranceWhateverWasAskedBefore) {
    SplineD forwards(Wave), tiny(Wave);
    forwards.SetStep(1);
    tiny.SetStep(1);
    // With so small a cache, the distant query before each comparison displaces nodes; recomputed
    // ones must give exactly the same value.
    tiny.SetHashLimit(1);
    for (double jd = -9; jd < 9; jd += 0.13) {
        tiny.GetValue(-7 * jd);
        EXPECT_EQ(Vector3D::Distance(forwards.GetValue(jd), tiny.GetValue(jd)), 0);
        EXPECT_LT(Vector3D::Distance(forwards.GetValue(jd), Wave(jd)), 0.05);
    }
}

TEST(SplineD, EvaluatesEachNodeOnce) {
    int calls = 0;
    SplineD spline([&](double jd) { return ++calls, Wave(jd); });
    EXPECT_EQ(spline.GetValue(5).x, Wave(0).x);
    spline.GetValue(6);
    EXPECT_EQ(calls, 1);

    calls = 0;
    spline.SetRegular(true);
    spline.SetStep(2);
    EXPECT_EQ(spline.GetValue(4).x, Wave(4).x);
    spline.GetValue(5.5);
    spline.GetValue(6.5);
    // The two neighbouring intervals share nodes, which are not evaluated again.
    EXPECT_EQ(calls, 5);
}

TEST(SplineD, StopsRefiningAFunctionThatNeverFits) {
    SplineD spline([](double) { return Vector3D(NAN, 0, 0); });
    // NaN never meets a tolerance, so refinement needs a limit of its own to end.
    spline.SetStep(365250);
    EXPECT_TRUE(std::isnan(spline.GetValue(2451545).x));
    EXPECT_TRUE(std::isnan(spline.GetValue(NAN).x));
}

} // namespace
} // namespace Orvane::MathLib
