#include "astronomy/theories/lunar_elp82_orbit.h"

#include "astronomy/theories/series_tables.h"
#include "astronomy/theories/theory_math.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Orvane::Astronomy {
namespace {

using Program = SeriesTables::Elp82bProgram;
using SeriesTables::ELP82B;

/// One hour, in centuries.
constexpr double GRID_STEP = 1 / (24 * AstroConstants::DAYS_PER_CENTURY);

/// D, l', l and F in radians, by power of t.
constexpr double DELAUNAY[4][5] = {
    {0, 7771.377146811759, -2.8449351621188683e-05, 3.1973462269173895e-08, -1.5436467606527627e-10},
    {0, 628.301955168488, -2.680534842854624e-06, 7.126761112310178e-10, 7.272205216643039e-13},
    {0, 8328.691426955555, 0.00015702775761561094, 2.504111144298864e-07, -1.1863390776750345e-09},
    {0, 8433.46615813054, -5.93921000043237e-05, -4.949947684128363e-09, 2.021673050226763e-11},
};
/// Radians per century.
constexpr double ZETA_RATE = 8399.709113522269;
constexpr double PLANET_RATES[] = {2608.7903141574106, 1021.3285546211089, 628.3075849621554,  334.06124314922965,
                                   52.96909650947205,  21.329909543800007, 7.4781598567143535, 3.8133035637584562};
/// Arcseconds.
constexpr double MEAN_LONGITUDE[] = {785939.95571, 1732559343.73604, -5.8883, 0.006604, -3.169e-05};
constexpr double SERIES_KM_TO_AU = 6.684587122159438e-09;

/// Laskar's P and Q, which place the ecliptic of date.
constexpr double PRECESSION_P[] = {0, 1.0180391e-05, 4.7020439e-07, -5.417367e-10, -2.507948e-12, 4.63486e-15};
constexpr double PRECESSION_Q[] = {0, -0.000113469002, 1.2372674e-07, 1.265417e-09, -1.371808e-12, -3.20334e-15};

/// Adding two angles is one complex multiplication.
struct Angle {
    double cosine, sine;

    Angle operator+(Angle other) const {
        return {cosine * other.cosine - sine * other.sine, sine * other.cosine + cosine * other.sine};
    }
    Angle operator-() const { return {cosine, -sine}; }
};

using Arguments = std::array<double, Program::ARGUMENTS>;
using MultipleAngles = std::array<Angle, Program::MAX_TABLE_SIZE>;
using Sums = std::array<double, Program::ACCUMULATORS>;

Arguments ArgumentsAt(double t) {
    Arguments arguments{};
    auto* next = arguments.begin();
    for (const auto& coefficients : DELAUNAY)
        *next++ = Polynomial(t, coefficients);
    *next++ = ZETA_RATE * t;
    for (const auto& coefficients : DELAUNAY)
        *next++ = coefficients[1] * t;
    for (const double rate : PLANET_RATES)
        *next++ = rate * t;
    return arguments;
}

MultipleAngles PrepareElp82bLambdaArray(const Arguments& arguments) {
    MultipleAngles table{};
    size_t first = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const auto index = [first](int multiple) { return first + 2 * size_t(multiple - 1); };
        for (int multiple = 1; multiple <= ELP82B.maxMultiple[i]; ++multiple) {
            // Halving keeps the chain of roundings short.
            const Angle angle = multiple == 1 ? Angle{std::cos(arguments[i]), std::sin(arguments[i])}
                                              : table[index(multiple / 2)] + table[index((multiple + 1) / 2)];
            table[index(multiple)] = angle;
            table[index(multiple) + 1] = -angle;
        }
        first = index(ELP82B.maxMultiple[i] + 1);
    }
    return table;
}

/// The instruction stream, decoded once into straight runs: each node of the tree with its parent and its multiple
/// angle, then each accumulator's terms with their nodes. Summing these runs takes no branch that depends on the data,
/// and each accumulator stays in registers, where the stream's order would make every addition wait for the last.
struct Elp82bPlan {
    struct Node {
        /// Node 0 is the bottom level, the angle 0.
        std::uint16_t parent, pair;
    };
    struct Terms {
        std::vector<std::uint16_t> nodes;
        /// The cosine and sine coefficients of each term.
        std::vector<std::array<double, 2>> coefficients;
    };

    std::vector<Node> nodes{{0, 0}};
    std::array<Terms, Program::ACCUMULATORS> terms;
};

Elp82bPlan DecodeElp82bProgram() {
    Elp82bPlan plan;
    std::array<std::uint16_t, Program::ARGUMENTS + 1> stack{};
    size_t depth = 0;
    const std::uint8_t* instruction = ELP82B.instructions.data();
    const double* coefficient = ELP82B.coefficients.data();
    for (unsigned code = *instruction++; code != Program::END; code = *instruction++) {
        if (code == Program::POP) {
            --depth;
            continue;
        }
        if (plan.nodes.size() > UINT16_MAX)
            throw std::length_error("the lunar series have more nodes than the decoder numbers");
        const auto pair = std::uint16_t((code & 0x0F) << 8 | *instruction++);
        plan.nodes.push_back({stack[depth], pair});
        stack[++depth] = std::uint16_t(plan.nodes.size() - 1);
        for (unsigned count = code >> 4; count > 0; --count, coefficient += 2) {
            auto& terms = plan.terms[*instruction++];
            terms.nodes.push_back(stack[depth]);
            terms.coefficients.push_back({coefficient[0], coefficient[1]});
        }
    }
    return plan;
}

const Elp82bPlan& Plan() {
    static const Elp82bPlan plan = DecodeElp82bProgram();
    return plan;
}

Sums AccumulateElp82bTerms(const MultipleAngles& table) {
    const Elp82bPlan& plan = Plan();
    const auto angles = std::make_unique_for_overwrite<Angle[]>(plan.nodes.size());
    angles[0] = {1, 0};
    for (size_t i = 1; i < plan.nodes.size(); ++i)
        angles[i] = angles[plan.nodes[i].parent] + table[plan.nodes[i].pair];

    Sums sums = ELP82B.constants;
    for (size_t accumulator = 0; accumulator < sums.size(); ++accumulator) {
        const auto& [nodes, coefficients] = plan.terms[accumulator];
        // Two running sums halve the chain of additions.
        double even = 0, odd = 0;
        size_t i = 0;
        for (; i + 1 < nodes.size(); i += 2) {
            const Angle a = angles[nodes[i]], b = angles[nodes[i + 1]];
            even += coefficients[i][0] * a.cosine + coefficients[i][1] * a.sine;
            odd += coefficients[i + 1][0] * b.cosine + coefficients[i + 1][1] * b.sine;
        }
        if (i < nodes.size())
            even += coefficients[i][0] * angles[nodes[i]].cosine + coefficients[i][1] * angles[nodes[i]].sine;
        sums[accumulator] += even + odd;
    }
    return sums;
}

/// Both sides have z as the pole.
Vector3D EclipticOfDateToJ2000(Vector3D v, double t) {
    const double p = Polynomial(t, PRECESSION_P);
    const double q = Polynomial(t, PRECESSION_Q);
    const double m = 2 * std::sqrt(std::fmax(0, 1 - p * p - q * q));
    return {(1 - 2 * p * p) * v.x + 2 * p * q * v.y + p * m * v.z,
            2 * p * q * v.x + (1 - 2 * q * q) * v.y - q * m * v.z,
            -p * m * v.x + q * m * v.y + (1 - 2 * p * p - 2 * q * q) * v.z};
}

} // namespace

Vector3D LunarElp82Orbit::GetElp82bSphericalCoor(double t) {
    const Sums sums = AccumulateElp82bTerms(PrepareElp82bLambdaArray(ArgumentsAt(t)));
    const auto coordinate = [&](size_t i) { return Polynomial(t, {sums[i], sums[i + 3], sums[i + 6]}); };
    return {(coordinate(0) + Polynomial(t, MEAN_LONGITUDE)) * ARCSEC_TO_RAD, coordinate(1) * ARCSEC_TO_RAD,
            coordinate(2) * SERIES_KM_TO_AU};
}

Vector3D LunarElp82Orbit::CalcInterpolatedElements(double t) const {
    const auto evaluate = [](double at) { return GridPoint{at, GetElp82bSphericalCoor(at)}; };
    if (!_anchor || !(std::abs(t - _anchor->t) <= 2 * GRID_STEP)) {
        _earlier = _later = std::nullopt;
        _anchor = evaluate(t);
    }
    if (!(std::abs(t - _anchor->t) > 0))
        return _anchor->coordinates;

    const bool forwards = t > _anchor->t;
    const double step = forwards ? GRID_STEP : -GRID_STEP;
    auto& ahead = forwards ? _later : _earlier;
    auto& behind = forwards ? _earlier : _later;
    if (!ahead)
        ahead = evaluate(_anchor->t + step);
    if (std::abs(t - _anchor->t) > GRID_STEP) {
        behind = std::exchange(_anchor, ahead);
        ahead = evaluate(_anchor->t + step);
    }
    return _anchor->coordinates + (ahead->coordinates - _anchor->coordinates) * ((t - _anchor->t) / step);
}

Vector3D LunarElp82Orbit::computePosition(double jd) const {
    const double t = Centuries(jd);
    const auto [longitude, latitude, distance] = CalcInterpolatedElements(t);
    const Vector3D ofDate = SphericalToTheoryAxes(longitude, latitude, distance * AstroConstants::KM_PER_AU);
    return ToTheoryAxes(EclipticOfDateToJ2000(FromTheoryAxes(ofDate), t));
}

} // namespace Orvane::Astronomy
