/// The published series, as arrays. tools/astronomy_tables generates the definitions from assets/source/astronomy.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Orvane::Astronomy::SeriesTables {

/// amplitude * cos(phase + frequency * t), with t in Julian millennia from J2000.
struct VSOPTerm {
    double amplitude, phase, frequency;
};

/// The terms of one planet's coordinate ('L', 'B' or 'R') that one power of t multiplies.
struct VSOPTable {
    std::string_view planet;
    char coordinate;
    size_t power;
    std::span<const VSOPTerm> terms;
};

extern const std::span<const VSOPTable> VSOP87B;

inline constexpr std::array<std::string_view, 19> GALILEAN_ARGUMENTS{
    "l1",     "l2",     "l3",  "l4", "pi1", "pi2", "pi3", "pi4", "omega1", "omega2",
    "omega3", "omega4", "psi", "G",  "Gp",  "Phi", "Pi",  "L",   "Sigma"};

struct GalileanTerm {
    double amplitude, phase;
    std::array<double, GALILEAN_ARGUMENTS.size()> multipliers;
};

/// One moon's "longitude", "latitude" or "radius".
struct GalileanTable {
    std::string_view moon, series;
    std::span<const GalileanTerm> terms;
};

extern const std::span<const GalileanTable> GALILEAN_E5;

/// The lunar theory as a walk over a tree of angles, which needs no sine or cosine for a term.
///
/// The decoder keeps a stack of angles as (cos, sin) pairs, starting with the angle 0, and a table that holds, argument
/// after argument, the multiples +1, -1, +2, -2... of each. An instruction is END, POP, or two bytes followed by n
/// accumulator numbers: the first four bits are n, the other twelve a table index. It pushes the top angle plus that
/// entry, then adds k0 * cos + k1 * sin to each accumulator, taking k0 and k1 from the coefficients in order.
struct Elp82bProgram {
    /// D, l', l and F in full; zeta; D, l', l and F to first order; the eight planets. None has its constant part.
    static constexpr int ARGUMENTS = 17;
    /// Longitude and latitude (arcseconds) and distance (km), times 1, t and t squared.
    static constexpr int ACCUMULATORS = 9;
    static constexpr int MAX_TABLE_SIZE = 606;
    static constexpr std::uint8_t POP = 0xFE;
    static constexpr std::uint8_t END = 0xFF;

    std::array<int, ARGUMENTS> maxMultiple;
    /// The accumulators' starting values.
    std::array<double, ACCUMULATORS> constants;
    std::span<const std::uint8_t> instructions;
    std::span<const double> coefficients;
};

extern const Elp82bProgram ELP82B;

} // namespace Orvane::Astronomy::SeriesTables
