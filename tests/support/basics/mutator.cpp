/*
 * Damages a copy of the input with one to four edits, drawn from eleven kinds. The choices all
 * come from one generator, so the same seed, environment number and sequence of calls give the
 * same damage, and adding or reordering a draw changes what follows. Text is converted to bytes,
 * edited by the same path and converted back.
 */
#include "support/basics/mutator.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Testing {
namespace {

long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    // Unset and empty both give the fallback, while text that does not start with a number gives
    // 0.
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

/// Numbers that readers get wrong: zero, one past a small limit, the sign bit, and the largest counts.
constexpr std::array<std::uint32_t, 8> HUGE_WORDS{0,          0xFFFFFFFF, 0x7FFFFFFF, 0x80000000,
                                                  0x40000000, 0x00FFFFFF, 0xFFFF,     0x10001};

constexpr std::size_t DEEP_NESTING = 100000;

/// Pieces that text formats give a meaning to.
constexpr std::array<std::string_view, 12> TOKENS{"\"", "{", "}", "[", "]", ",", ":", "<", ">", "\n", "\\u", "\xff"};

} // namespace

Mutator::Mutator(std::uint64_t seed)
    : _random(seed * 0x9E3779B97F4A7C15 + std::uint64_t(EnvironmentNumber("SKYLOOM_MUTATION_SEED", 0))) {}

std::size_t Mutator::Below(std::size_t count) {
    // An empty range must be caught before the modulo; Edit asks for one when its input is empty.
    return count == 0 ? 0 : std::size_t(_random.NextBits() % count);
}

Engine::Bytes Mutator::operator()(Engine::Bytes bytes) {
    for (auto edits = 1 + Below(4); edits > 0; --edits)
        Edit(bytes);
    return bytes;
}

std::string Mutator::operator()(std::string text) {
    const Engine::Bytes mutated = (*this)(Engine::Bytes(text.begin(), text.end()));
    return {mutated.begin(), mutated.end()};
}

void Mutator::Edit(Engine::Bytes& bytes) {
    const std::size_t size = bytes.size(), at = Below(size);
    // With bytes present, at is below size, so the run has at least one byte and stays inside the
    // input: with size 10 and at 7, a drawn length of 12 is cut to 3. About one draw in eight
    // allows up to 256 bytes, the others up to 16.
    const std::size_t length = std::min(size - at, 1 + Below(Below(8) == 0 ? 256 : 16));
    const auto begin = bytes.begin() + std::ptrdiff_t(at);
    // An empty input can only get bytes appended, since other cases index or dereference an
    // existing byte.
    switch (Below(size == 0 ? 1 : 11)) {
    case 0: {
        for (auto count = 1 + Below(8); count > 0; --count)
            bytes.push_back(std::uint8_t(_random.NextBits()));
        break;
    }
    case 1: bytes[at] ^= std::uint8_t(1u << Below(8)); break;
    case 2: bytes[at] = std::uint8_t(_random.NextBits()); break;
    case 3: {
        // Takes the first digit from the chosen place on; if there is none, the byte at that place
        // becomes a digit.
        const auto digit =
            std::find_if(begin, bytes.end(), [](std::uint8_t byte) { return byte >= '0' && byte <= '9'; });
        (digit == bytes.end() ? *begin : *digit) = std::uint8_t('0' + Below(10));
        break;
    }
    case 4: {
        // Lengths and offsets are mostly aligned to four bytes.
        const std::size_t word = Below(2) ? at & ~std::size_t{3} : at;
        const std::uint32_t value = HUGE_WORDS[Below(HUGE_WORDS.size())];
        // Written low byte first, so 0x10001 becomes 01 00 01 00, and cut off where the input
        // ends. When aligned, a place of 7 is rounded down to 4.
        for (std::size_t i = 0; i < 4 && word + i < size; ++i)
            bytes[word + i] = std::uint8_t(value >> (8 * i));
        break;
    }
    case 5: bytes.erase(begin, begin + std::ptrdiff_t(length)); break;
    case 6: {
        // The run is copied first, because a vector must not insert a range of its own elements.
        const Engine::Bytes run(begin, begin + std::ptrdiff_t(length));
        bytes.insert(bytes.begin() + std::ptrdiff_t(Below(size + 1)), run.begin(), run.end());
        break;
    }
    case 7: {
        const std::string_view token = TOKENS[Below(TOKENS.size())];
        bytes.insert(begin, token.begin(), token.end());
        break;
    }
    // The new size is below the old one, so at least one byte goes. If none is left, the remaining
    // edits append.
    case 8: bytes.resize(Below(size)); break;
    case 9: {
        // Nesting deep enough to exhaust the stack of whatever recurses through it, closed again, and put in the
        // place of a number, where a document takes a value.
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> PAIRS{
            {{"[", "]"}, {"{\"a\":", "}"}, {"<b>", "</b>"}}};
        const auto& [opening, closing] = PAIRS[Below(PAIRS.size())];
        const std::size_t depth = Below(4) == 0 ? DEEP_NESTING : 1 + Below(64);
        std::string run;
        // Depth 2 with the first pair gives [[0]], and the 0 in the middle is the extra byte
        // reserved.
        run.reserve(depth * (opening.size() + closing.size()) + 1);
        for (std::size_t i = 0; i < depth; ++i)
            run += opening;
        run += '0';
        for (std::size_t i = 0; i < depth; ++i)
            run += closing;
        const auto isDigit = [](std::uint8_t byte) { return byte >= '0' && byte <= '9'; };
        // The search starts at a digit, so from the start of {"n":-12.5} it replaces 12.5 and
        // leaves the minus. With no digit ahead, both iterators are the end: nothing is erased and
        // the run is appended.
        auto first = std::find_if(begin, bytes.end(), isDigit), last = first;
        while (last != bytes.end() && (isDigit(*last) || *last == '.' || *last == 'e' || *last == '-'))
            ++last;
        bytes.insert(bytes.erase(first, last), run.begin(), run.end());
        break;
    }
    // Case 10 overwrites the run in place, so the size stays the same.
    default: std::fill_n(begin, length, std::uint8_t(Below(2) ? 0 : 0xFF)); break;
    }
}

int MutationRounds(int rounds) {
    // A factor below 1 counts as 1, so the setting can raise the rounds but not cut them: 200
    // rounds with factor 5 make 1000.
    return int(std::max(1L, EnvironmentNumber("SKYLOOM_MUTATION_FACTOR", 1)) * rounds);
}

} // namespace Testing
