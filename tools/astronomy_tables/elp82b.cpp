/*
 * Reads three tables of terms, merges the terms into a tree keyed by argument multiples, and
 * prints that tree as C++ arrays of instructions and coefficients. AddTerm picks a row's columns,
 * amplitude and accumulator by its series number, ArgumentTree::Add folds the arguments' constant
 * parts into a cosine and sine pair, and Source walks the tree. All terms must be added before
 * Source runs, because the table indices depend on the largest multiple seen of each argument.
 */
#include "elp82b.h"

#include "astronomy/theories/series_tables.h"
#include "csv.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <numbers>

namespace AstronomyTables {
namespace {

using Program = Orvane::Astronomy::SeriesTables::Elp82bProgram;
using Multipliers = std::array<int, Program::ARGUMENTS>;

constexpr double DEGREE = std::numbers::pi / 180;
constexpr double ARCSECOND = DEGREE / 3600;

// Sums in arcseconds before scaling to radians: 218, 18, 59.95571 gives 785939.95571 arcseconds,
// about 3.81 radians.
constexpr double Sexagesimal(int degrees, int minutes, double seconds) {
    return (degrees * 3600 + minutes * 60 + seconds) * ARCSECOND;
}

/// Mean longitudes at J2000.
constexpr double MOON = Sexagesimal(218, 18, 59.95571);
constexpr double PERIGEE = Sexagesimal(83, 21, 11.67475);
constexpr double NODE = Sexagesimal(125, 2, 40.39816);
constexpr double EARTH = Sexagesimal(100, 27, 59.22059);
constexpr double PERIHELION = Sexagesimal(102, 56, 14.42753);
constexpr double ELONGATION = MOON - EARTH + std::numbers::pi;

// clang-format off
/// The arguments' constant parts, which are folded into the coefficients.
constexpr std::array<double, Program::ARGUMENTS> AT_EPOCH{
    ELONGATION, EARTH - PERIHELION, MOON - PERIGEE, MOON - NODE,
    MOON,
    ELONGATION, EARTH - PERIHELION, MOON - PERIGEE, MOON - NODE,
    Sexagesimal(252, 15, 3.25986), Sexagesimal(181, 58, 47.28305), EARTH, Sexagesimal(355, 25, 59.78866),
    Sexagesimal(34, 21, 5.34212), Sexagesimal(50, 4, 38.89694), Sexagesimal(314, 3, 18.01841),
    Sexagesimal(304, 20, 55.19575),
};
// clang-format on

/// The argument that each multiplier column of a series stands for.
std::vector<int> ColumnArguments(int series) {
    // The length of the list also tells AddTerm where the multipliers end: after 4, 11 or 5 of
    // them the next field is column 5, 12 or 6.
    if (series <= 3)
        return {0, 1, 2, 3};
    if (series >= 10 && series <= 15)
        return {9, 10, 11, 12, 13, 14, 15, 16, 5, 7, 8};
    if (series >= 16 && series <= 21)
        return {9, 10, 11, 12, 13, 14, 15, 5, 6, 7, 8};
    return {4, 5, 6, 7, 8};
}

// Series come in threes that share a power, and `first` is the lowest number of the three: series
// 14 gives 14 - 13 % 3 = 13, so power 1, and series 36 gives 34, so power 2.
int PowerOfTime(int series) {
    const int first = series - (series - 1) % 3;
    if (first == 34)
        return 2;
    return first == 7 || first == 13 || first == 19 || first == 25 ? 1 : 0;
}

/// The amplitude of a main-problem term, with the authors' corrections to the constants.
double FittedAmplitude(int series, const Row& row) {
    constexpr double meanMotion = 1732559343.73604;
    constexpr double motionRatio = 0.074801329518;
    constexpr double axisRatio = 0.002571881335;
    constexpr double moonMotionChange = 0.55604 / meanMotion;
    constexpr double sunMotionChange = -0.06424 / meanMotion;
    // Counted from the amplitude in column 5, so derivative(1) to derivative(5) read columns 6 to
    // 10.
    const auto derivative = [&row](size_t index) { return Number(row.at(5 + index)); };

    double amplitude = Number(row.at(5));
    // Only series 3 is scaled by the relative change of the mean motion, which takes off about
    // 2.1e-10 of its amplitude.
    if (series == 3)
        amplitude -= 2.0 / 3 * amplitude * moonMotionChange;
    // First-order corrections: each derivative times the change of its constant. The last three
    // changes are in arcseconds and need turning into radians; the motion changes are already
    // ratios.
    return amplitude +
           (derivative(1) + 2 * axisRatio / (3 * motionRatio) * derivative(5)) *
               (sunMotionChange - motionRatio * moonMotionChange) +
           (-0.08066 * derivative(2) + 0.01789 * derivative(3) - 0.12879 * derivative(4)) * ARCSECOND;
}

/// Terms whose arguments begin alike share a path from the root, and so the work of forming that angle.
class ArgumentTree {
public:
    /// Adds amplitude * sin(argument + phase).
    void Add(const Multipliers& multipliers, int accumulator, double amplitude, double phase) {
        // An argument and its negative are one node: the first multiplier on every path is positive.
        int sign = 0;
        Node* node = &_root;
        for (int argument = 0; argument < Program::ARGUMENTS; ++argument) {
            const int multiple = multipliers[argument];
            if (multiple == 0)
                continue;
            // The first nonzero multiplier fixes the sign of the whole path: -2 of argument 0 with
            // +1 of argument 2 is stored as the steps (0, 2) and (2, -1).
            if (sign == 0)
                sign = multiple > 0 ? 1 : -1;
            // Uses the multiple as given, not the flipped one, because the phase belongs to the
            // original argument.
            phase += multiple * AT_EPOCH[argument];
            _maxMultiple[argument] = std::max(_maxMultiple[argument], std::abs(multiple));
            node = &node->children[{argument, sign * multiple}];
        }
        // With W the node's angle and sign * W the term's own, sin(sign * W + phase) = cos W *
        // sin(phase) + sign * sin W * cos(phase), so a flip touches the sine alone. Terms with the
        // same path and accumulator add up here.
        node->pairs[accumulator].cosine += amplitude * std::sin(phase);
        node->pairs[accumulator].sine += sign * amplitude * std::cos(phase);
    }

    std::string Source() const {
        Stream stream = EncodeChildren(_root);
        stream.instructions.push_back(Program::END);
        // A term without any nonzero multiplier ends at the root. Its sign stays 0, which removes
        // the sine, and its cosine part is a plain constant that needs no instructions.
        std::array<double, Program::ACCUMULATORS> constants{};
        for (const auto& [accumulator, pair] : _root.pairs)
            constants.at(accumulator) = pair.cosine;
        return fmt::format("constexpr std::uint8_t ELP82B_INSTRUCTIONS[] = {{\n{}}};\n"
                           "constexpr double ELP82B_COEFFICIENTS[] = {{\n{}}};\n"
                           "constinit const Elp82bProgram ELP82B{{{{{}}}, {{{}}}, ELP82B_INSTRUCTIONS, "
                           "ELP82B_COEFFICIENTS}};\n",
                           fmt::join(stream.instructions, ",\n"), fmt::join(stream.coefficients, ",\n"),
                           fmt::join(_maxMultiple, ", "), fmt::join(constants, ", "));
    }

private:
    struct Pair {
        double cosine = 0, sine = 0;
    };
    /// An argument and its multiple.
    using Step = std::pair<int, int>;
    struct Node {
        // Keyed by accumulator; empty for a node that merely leads to deeper ones.
        std::map<int, Pair> pairs;
        std::map<Step, Node> children;
    };
    struct Stream {
        std::vector<int> instructions;
        std::vector<double> coefficients;
        /// For each instruction, its number of accumulators; -1 for a POP.
        std::vector<int> shape;

        void Append(const Stream& other) {
            instructions.insert(instructions.end(), other.instructions.begin(), other.instructions.end());
            coefficients.insert(coefficients.end(), other.coefficients.begin(), other.coefficients.end());
            shape.insert(shape.end(), other.shape.begin(), other.shape.end());
        }
    };

    // Lays the multiples of all arguments end to end, with a positive and a negative slot for
    // each. If _maxMultiple starts with 3, 2, then -2 of argument 1 has entry 1 + 3 = 4 and index
    // 2 * 4 + 1 = 9.
    int TableIndex(Step step) const {
        const auto [argument, multiple] = step;
        int entry = std::abs(multiple) - 1;
        for (int earlier = 0; earlier < argument; ++earlier)
            entry += _maxMultiple[earlier];
        const int index = 2 * entry + (multiple < 0 ? 1 : 0);
        if (index >= Program::MAX_TABLE_SIZE)
            throw std::runtime_error("the lunar terms use more multiples than the decoder's table holds");
        return index;
    }

    /// Siblings of the same shape follow each other, which lets the processor predict the decoder's branches.
    Stream EncodeChildren(const Node& parent) const {
        std::vector<Stream> branches;
        branches.reserve(parent.children.size());
        for (const auto& [step, node] : parent.children)
            branches.push_back(Encode(step, node));
        // Compares the shapes element by element; equal ones keep the map's order of argument and
        // multiple, so the output is repeatable.
        std::ranges::stable_sort(branches, {}, &Stream::shape);
        Stream stream;
        for (const Stream& branch : branches)
            stream.Append(branch);
        return stream;
    }

    Stream Encode(Step step, const Node& node) const {
        const int index = TableIndex(step);
        // The index spreads over two bytes, sharing the first with the number of pairs: 3 pairs
        // and index 300 give 3 << 4 | 1 = 49, then 44. An index above 4095 would spill into the
        // count.
        Stream stream{{int(node.pairs.size()) << 4 | index >> 8, index & 0xFF}, {}, {int(node.pairs.size())}};
        for (const auto& [accumulator, pair] : node.pairs) {
            stream.instructions.push_back(accumulator);
            stream.coefficients.insert(stream.coefficients.end(), {pair.cosine, pair.sine});
        }
        stream.Append(EncodeChildren(node));
        // Closes the node after its children. The shape -1 keeps a POP distinct from a node
        // without accumulators, whose shape is 0.
        stream.Append({{Program::POP}, {}, {-1}});
        return stream;
    }

    Node _root;
    Multipliers _maxMultiple{};
};

void AddTerm(ArgumentTree& tree, const Row& row) {
    const int series = int(Number(row.at(0)));
    Multipliers multipliers{};
    size_t column = 1;
    for (const int argument : ColumnArguments(series))
        multipliers.at(argument) = int(Number(row.at(column++)));

    // Three accumulators for each power of time: series 14 has power 1 and is second of its three,
    // so 3 * 1 + 1 = 4.
    const int accumulator = 3 * PowerOfTime(series) + (series - 1) % 3;
    // Main-problem rows hold no phase, and the quarter turn makes series 3 a cosine. In other rows
    // the phase in degrees follows the multipliers, and the amplitude follows the phase.
    if (series <= 3)
        tree.Add(multipliers, accumulator, FittedAmplitude(series, row), series == 3 ? 90 * DEGREE : 0);
    else
        tree.Add(multipliers, accumulator, Number(row.at(column + 1)), Number(row.at(column)) * DEGREE);
}

} // namespace

std::string Elp82bSource(const std::filesystem::path& folder) {
    ArgumentTree tree;
    for (const char* file : {"elp82b_main.csv", "elp82b_figure.csv", "elp82b_planetary.csv"}) {
        for (const Row& row : ReadCsv(folder / file))
            AddTerm(tree, row);
    }
    return tree.Source();
}

} // namespace AstronomyTables
