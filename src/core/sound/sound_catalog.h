/// The app's sounds by category, picked at random without an immediate repeat.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

class SoundCatalog {
public:
    /// From a JSON object of arrays of names. Anything else is logged and gives no sounds.
    static SoundCatalog Parse(std::string_view json);
    /// In 0..count-1, and not `lastIndex` if there is a choice.
    static int RandomIndexWithoutRepeat(int count, int lastIndex);

    bool Has(std::string_view category) const { return _categories.contains(category); }
    /// "<category>/<name>"; none when the category has no sounds.
    std::optional<std::string> Pick(std::string_view category);

private:
    struct Category {
        std::vector<std::string> names;
        int lastIndex = -1;
    };

    std::map<std::string, Category, std::less<>> _categories;
};

} // namespace Orvane
