/// Random permutations.
#pragma once

#include "engine/base/random.h"

#include <iterator>
#include <utility>

namespace Orvane::MathLib::ListExtension {

/// Fisher-Yates, in place.
template <class List>
void Shuffle(List& list, Engine::Random& random = Engine::Random::Shared()) {
    const int count = int(std::size(list));
    // Slot i is settled by a swap with one drawn from i onward, so the slots before it are never
    // touched again.
    for (int i = 0; i < count; ++i)
        if (const int other = random.Range(i, count); other != i)
            std::swap(list[i], list[other]);
}

} // namespace Orvane::MathLib::ListExtension
