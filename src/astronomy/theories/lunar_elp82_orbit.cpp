#include "astronomy/theories/lunar_elp82_orbit.h"

#include "astronomy/theories/series_tables.h"
#include "astronomy/theories/theory_math.h"

#include <algorithm>
#include <cstdint>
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

/// A (cos, sin) pair, or a pair of coefficients, in one register: the compiler's vector type, which every target we
/// build for has, and which needs no instruction set beyond the baseline.
using Pair = double __attribute__((vector_size(16)));

/// A multiple angle, with (-sin, cos) beside (cos, sin): an angle a + b is then
/// cos a * (cos b, sin b) + sin a * (-sin b, cos b), with the very roundings of the complex multiplication.
struct Turn {
    Pair angle, quarterTurned;
};
using Turns = std::array<Turn, Program::MAX_TABLE_SIZE>;

constexpr size_t DOUBLES_PER_ANGLE = sizeof(Pair) / sizeof(double);
constexpr size_t DOUBLES_PER_TURN = sizeof(Turn) / sizeof(double);

Turns Turned(const MultipleAngles& table) {
    Turns turns;
    for (size_t i = 0; i < table.size(); ++i)
        turns[i] = {Pair{table[i].cosine, table[i].sine}, Pair{-table[i].sine, table[i].cosine}};
    return turns;
}

/// The instruction stream, decoded once into straight runs. The nodes of the tree come level by level, so that no node
/// waits for the one before it: each has its parent, which lies on an earlier level, and its multiple angle. On each
/// level, children of one parent come two by two where they can, which reads the parent once for both, and then one by
/// one. Then come each accumulator's terms, in the order of their nodes. A leaf with a single term is not kept as a
/// node: its angle is found where the term is summed, which saves storing it and reading it back; such terms, too,
/// come two by two where they share a parent. Summing these runs takes no branch that depends on the data, and the
/// additions are spread over several running sums, where the stream's order would make every one wait for the last.
struct Elp82bPlan {
    /// Nodes and multiple angles are given by their place in doubles, which an address can scale for free, where the
    /// size of an angle or a turn would need a shift.
    struct Node {
        std::uint16_t parent, pair;
    };
    /// Two children of one parent.
    struct Twins {
        std::uint16_t parent, first, second;
    };
    struct Terms {
        std::vector<std::uint16_t> nodes;
        /// The cosine and sine coefficients of each term.
        std::vector<Pair> coefficients;
    };
    /// Terms alone on their leaf, by the leaf's parent and multiple angle: the twins' coefficients go two by two.
    struct LeafTerms {
        std::vector<Node> leaves;
        std::vector<Pair> coefficients;
        std::vector<Twins> twins;
        std::vector<Pair> twinCoefficients;
    };
    /// Nodes are computed a piece at a time, twins or single, and the terms on them summed while their angles are in
    /// the nearest cache.
    struct Piece {
        std::uint32_t firstNode, endNode;
        /// The first of the piece's twins or single nodes.
        std::uint32_t first;
        bool twins;
        /// Where each accumulator's terms on the piece's nodes begin.
        std::array<std::uint32_t, Program::ACCUMULATORS> firstTerms;
    };

    static constexpr size_t PIECE = 1024;

    std::vector<Node> singles;
    std::vector<Twins> twins;
    /// Node 0 is the bottom level, the angle 0; the last piece has no nodes, and ends the terms of the one before.
    std::vector<Piece> pieces;
    size_t nodes = 1;
    std::array<Terms, Program::ACCUMULATORS> terms;
    std::array<LeafTerms, Program::ACCUMULATORS> leafTerms;
};

Elp82bPlan DecodeElp82bProgram() {
    struct Node {
        std::uint16_t parent, pair, depth, terms;
        std::vector<std::uint16_t> children;
    };
    struct Term {
        std::uint16_t node;
        Pair coefficients;
    };
    std::vector<Node> nodes{{0, 0, 0, 0, {}}};
    std::array<std::vector<Term>, Program::ACCUMULATORS> terms;
    std::array<std::uint16_t, Program::ARGUMENTS + 1> stack{};
    size_t depth = 0;
    const std::uint8_t* instruction = ELP82B.instructions.data();
    const double* coefficient = ELP82B.coefficients.data();
    for (unsigned code = *instruction++; code != Program::END; code = *instruction++) {
        if (code == Program::POP) {
            --depth;
            continue;
        }
        if (nodes.size() > UINT16_MAX)
            throw std::length_error("the lunar series have more nodes than the decoder numbers");
        const auto pair = std::uint16_t((code & 0x0F) << 8 | *instruction++);
        const auto count = std::uint16_t(code >> 4);
        const auto node = std::uint16_t(nodes.size());
        nodes.push_back({stack[depth], pair, std::uint16_t(depth + 1), count, {}});
        nodes[stack[depth]].children.push_back(node);
        stack[++depth] = node;
        for (unsigned term = 0; term < count; ++term, coefficient += 2)
            terms[*instruction++].push_back({node, Pair{coefficient[0], coefficient[1]}});
    }
    const auto alone = [&nodes](size_t node) { return nodes[node].children.empty() && nodes[node].terms == 1; };

    // Number the kept nodes level by level: on each, twins first, then single children.
    Elp82bPlan plan;
    std::vector<std::uint16_t> renumbered(nodes.size());
    const auto place = [&renumbered](size_t node) { return std::uint16_t(renumbered[node] * DOUBLES_PER_ANGLE); };
    const auto turn = [&nodes](size_t node) { return std::uint16_t(nodes[node].pair * DOUBLES_PER_TURN); };
    const auto addPieces = [&plan](size_t firstNode, size_t endNode, size_t first, bool twins) {
        for (size_t from = firstNode; from < endNode; from += Elp82bPlan::PIECE) {
            const size_t done = from - firstNode;
            plan.pieces.push_back({std::uint32_t(from),
                                   std::uint32_t(std::min(endNode, from + Elp82bPlan::PIECE)),
                                   std::uint32_t(first + (twins ? done / 2 : done)),
                                   twins,
                                   {}});
        }
    };
    for (std::vector<std::uint16_t> level{0}; !level.empty();) {
        std::vector<std::uint16_t> next, singles;
        const size_t firstTwin = plan.twins.size(), firstNode = plan.nodes;
        for (const std::uint16_t parent : level) {
            std::vector<std::uint16_t> kept;
            for (const std::uint16_t child : nodes[parent].children)
                if (!alone(child))
                    kept.push_back(child);
            size_t i = 0;
            for (; i + 1 < kept.size(); i += 2) {
                plan.twins.push_back({place(parent), turn(kept[i]), turn(kept[i + 1])});
                renumbered[kept[i]] = std::uint16_t(plan.nodes++);
                renumbered[kept[i + 1]] = std::uint16_t(plan.nodes++);
            }
            if (i < kept.size())
                singles.push_back(kept[i]);
            next.insert(next.end(), kept.begin(), kept.end());
        }
        addPieces(firstNode, plan.nodes, firstTwin, true);
        const size_t firstSingle = plan.singles.size(), firstSingleNode = plan.nodes;
        for (const std::uint16_t child : singles) {
            plan.singles.push_back({place(nodes[child].parent), turn(child)});
            renumbered[child] = std::uint16_t(plan.nodes++);
        }
        addPieces(firstSingleNode, plan.nodes, firstSingle, false);
        level = std::move(next);
    }
    if (plan.nodes > UINT16_MAX / DOUBLES_PER_ANGLE)
        throw std::length_error("the lunar series have more nodes than the decoder numbers");
    plan.pieces.push_back({std::uint32_t(plan.nodes), std::uint32_t(plan.nodes), 0, false, {}});

    for (size_t accumulator = 0; accumulator < terms.size(); ++accumulator) {
        auto& from = terms[accumulator];
        const auto leaves =
            std::stable_partition(from.begin(), from.end(), [&](const Term& term) { return !alone(term.node); });
        // In the order of their nodes, or of their leaves' parents, the angles are read front to back.
        std::stable_sort(from.begin(), leaves,
                         [&](const Term& a, const Term& b) { return renumbered[a.node] < renumbered[b.node]; });
        std::stable_sort(leaves, from.end(), [&](const Term& a, const Term& b) {
            return renumbered[nodes[a.node].parent] < renumbered[nodes[b.node].parent];
        });
        auto& to = plan.terms[accumulator];
        for (auto term = from.begin(); term != leaves; ++term) {
            to.nodes.push_back(place(term->node));
            to.coefficients.push_back(term->coefficients);
        }
        for (auto& piece : plan.pieces)
            piece.firstTerms[accumulator] =
                std::uint32_t(std::lower_bound(to.nodes.begin(), to.nodes.end(), piece.firstNode * DOUBLES_PER_ANGLE) -
                              to.nodes.begin());

        auto& toLeaves = plan.leafTerms[accumulator];
        for (auto term = leaves; term != from.end(); ++term) {
            const std::uint16_t parent = nodes[term->node].parent;
            if (term + 1 != from.end() && nodes[term[1].node].parent == parent) {
                toLeaves.twins.push_back({place(parent), turn(term[0].node), turn(term[1].node)});
                toLeaves.twinCoefficients.push_back(term[0].coefficients);
                toLeaves.twinCoefficients.push_back(term[1].coefficients);
                ++term;
            } else {
                toLeaves.leaves.push_back({place(parent), turn(term->node)});
                toLeaves.coefficients.push_back(term->coefficients);
            }
        }
    }
    return plan;
}

template <class T>
const T& AtDouble(const T* first, size_t place) {
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(first) + place * sizeof(double));
}

const Elp82bPlan& Plan() {
    static const Elp82bPlan plan = DecodeElp82bProgram();
    return plan;
}

Sums AccumulateElp82bTerms(const MultipleAngles& table) {
    const Elp82bPlan& plan = Plan();
    const Turns turns = Turned(table);
    // The angles of the nodes, kept for each thread between dates so that an evaluation allocates nothing.
    thread_local std::vector<Pair> storage;
    storage.resize(plan.nodes);
    Pair* const angles = storage.data();
    angles[0] = Pair{1, 0};
    const auto added = [&turns](Pair parent, size_t pair) {
        const Turn& turn = AtDouble(turns.data(), pair);
        return parent[0] * turn.angle + parent[1] * turn.quarterTurned;
    };

    // Four running sums for each accumulator keep four additions in flight.
    std::array<std::array<Pair, 4>, Program::ACCUMULATORS> partial{};
    for (size_t piece = 0; piece + 1 < plan.pieces.size(); ++piece) {
        const auto& [firstNode, endNode, first, twins, firstTerms] = plan.pieces[piece];
        if (twins) {
            const Elp82bPlan::Twins* twin = plan.twins.data() + first;
            for (size_t node = firstNode; node < endNode; node += 2, ++twin) {
                const Pair parent = AtDouble(angles, twin->parent);
                angles[node] = added(parent, twin->first);
                angles[node + 1] = added(parent, twin->second);
            }
        } else {
            const Elp82bPlan::Node* single = plan.singles.data() + first;
            for (size_t node = firstNode; node < endNode; ++node, ++single)
                angles[node] = added(AtDouble(angles, single->parent), single->pair);
        }
        const auto& last = plan.pieces[piece + 1].firstTerms;
        for (size_t accumulator = 0; accumulator < partial.size(); ++accumulator) {
            const std::uint16_t* const nodes = plan.terms[accumulator].nodes.data();
            const Pair* const coefficients = plan.terms[accumulator].coefficients.data();
            auto [a, b, c, d] = partial[accumulator];
            size_t i = firstTerms[accumulator];
            for (; i + 4 <= last[accumulator]; i += 4) {
                a += coefficients[i] * AtDouble(angles, nodes[i]);
                b += coefficients[i + 1] * AtDouble(angles, nodes[i + 1]);
                c += coefficients[i + 2] * AtDouble(angles, nodes[i + 2]);
                d += coefficients[i + 3] * AtDouble(angles, nodes[i + 3]);
            }
            for (; i < last[accumulator]; ++i)
                a += coefficients[i] * AtDouble(angles, nodes[i]);
            partial[accumulator] = {a, b, c, d};
        }
    }

    Sums sums = ELP82B.constants;
    for (size_t accumulator = 0; accumulator < sums.size(); ++accumulator) {
        const auto& [leaves, coefficients, twins, twinCoefficients] = plan.leafTerms[accumulator];
        auto [a, b, c, d] = partial[accumulator];
        const auto leaf = [&](size_t i) {
            return coefficients[i] * added(AtDouble(angles, leaves[i].parent), leaves[i].pair);
        };
        size_t i = 0;
        for (; i + 4 <= leaves.size(); i += 4) {
            a += leaf(i);
            b += leaf(i + 1);
            c += leaf(i + 2);
            d += leaf(i + 3);
        }
        for (; i < leaves.size(); ++i)
            a += leaf(i);
        const Pair* twinCoefficient = twinCoefficients.data();
        for (i = 0; i + 2 <= twins.size(); i += 2, twinCoefficient += 4) {
            const Pair first = AtDouble(angles, twins[i].parent), second = AtDouble(angles, twins[i + 1].parent);
            a += twinCoefficient[0] * added(first, twins[i].first);
            b += twinCoefficient[1] * added(first, twins[i].second);
            c += twinCoefficient[2] * added(second, twins[i + 1].first);
            d += twinCoefficient[3] * added(second, twins[i + 1].second);
        }
        if (i < twins.size()) {
            const Pair parent = AtDouble(angles, twins[i].parent);
            a += twinCoefficient[0] * added(parent, twins[i].first);
            b += twinCoefficient[1] * added(parent, twins[i].second);
        }
        const Pair sum = (a + b) + (c + d);
        sums[accumulator] += sum[0] + sum[1];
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
