/// Finds where a line of text may end, by the rules of Unicode Standard Annex 14.
#pragma once

#include <string_view>
#include <vector>

struct UBreakIterator;

namespace Engine {

class LineBreaker {
public:
    LineBreaker();
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    /// For each character, whether a new line may start with it.
    std::vector<bool> Opportunities(std::u32string_view text);

private:
    UBreakIterator* _iterator = nullptr;
};

} // namespace Engine
