/// Damages valid files as a failing disk, a cut download or a hostile server would, the same way for the same seed.
///
/// A reader's mutation test starts from real files, runs each damaged copy through the reader as the app calls it,
/// and checks that it is refused the way the app refuses bad input. The default rounds take seconds; to search
/// further, set SKYLOOM_MUTATION_FACTOR to multiply them and SKYLOOM_MUTATION_SEED to draw other damage. Under the
/// address sanitizer, ASAN_OPTIONS=max_allocation_size_mb=512 also turns an allocation sized by a length field that
/// no one checked into a failure.
#pragma once

#include "engine/base/files.h"
#include "engine/base/random.h"

#include <string>
#include <string_view>

namespace Testing {

class Mutator {
public:
    /// The seed is offset by SKYLOOM_MUTATION_SEED.
    explicit Mutator(std::uint64_t seed);

    /// One to four edits: bits flipped, bytes changed, digits changed into digits (which gets past a parser to the
    /// checks behind it), a huge or negative number written over four bytes, a run removed or repeated, a text
    /// inserted, brackets or tags nested deeper than any stack holds, a cut, or bytes added at the end.
    Engine::Bytes operator()(Engine::Bytes bytes);
    std::string operator()(std::string text);

    /// In [0, count), or 0 when that is empty.
    std::size_t Below(std::size_t count);

private:
    void Edit(Engine::Bytes& bytes);

    Engine::Random _random;
};

/// `rounds`, multiplied by SKYLOOM_MUTATION_FACTOR when it is set.
int MutationRounds(int rounds);

} // namespace Testing
