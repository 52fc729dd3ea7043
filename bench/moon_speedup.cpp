/// moon_speedup: how many times faster one full evaluation of the lunar theory is than libnova's, which sums the same
/// terms with a sine each.
#include "astronomy/theories/lunar_elp82_orbit.h"
#include "astronomy/theories/theory_math.h"
#include "engine/base/log.h"

#include <algorithm>
#include <chrono>
#include <libnova/lunar.h>

namespace {

using namespace Orvane::Astronomy;

constexpr int ROUNDS = 15;
constexpr int DATES = 20;
/// Far enough apart that no date is answered by interpolation.
constexpr double DAYS_BETWEEN = 37.3;

Vector3D TheirPosition(double jd) {
    ln_rect_posn position{};
    ln_get_lunar_geo_posn(jd, &position, 0);
    return {position.X, position.Y, position.Z};
}

/// Seconds for all the dates; their positions are added to `sum`.
template <class Position>
double Time(const Position& position, Vector3D& sum) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < DATES; ++i)
        sum += position(AstroConstants::J2000 + i * DAYS_BETWEEN);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) != "moon_speedup")
        return 0;

    // The best round of each, taken in turns, is the one least disturbed by whatever else the machine is doing.
    const LunarElp82Orbit moon;
    double ours = INFINITY, theirs = INFINITY;
    Vector3D ourSum, theirSum;
    for (int round = 0; round < ROUNDS; ++round) {
        ours = std::min(ours, Time([&moon](double jd) { return FromTheoryAxes(moon.positionAtTime(jd)); }, ourSum));
        theirs = std::min(theirs, Time(TheirPosition, theirSum));
    }
    if (const double kilometres = Vector3D::Distance(ourSum, theirSum) / (ROUNDS * DATES); kilometres > 5) {
        Engine::Log::Error("moon_speedup: the two theories disagree by {} km", kilometres);
        return 1;
    }
    fmt::print("moon_speedup {:.1f}\n", theirs / ours);
    return 0;
}
