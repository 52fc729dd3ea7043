/// A kind of surface feature, such as craters: one group of a body's atlas.
#pragma once

#include <string>
#include <vector>

namespace Orvane::Space::Planets {

class RecordReader;
class RecordWriter;

struct Category {
    /// As shown to the user.
    std::string name;
    /// The order in which the source text first used the category. Not stored.
    int index = 0;
    std::string code;
    /// Positions of its features in the feature table. Not stored: the body's atlas fills it.
    std::vector<int> fdIndexes;

    void Save(RecordWriter& writer) const;
    static Category Load(RecordReader& reader);
};

/// By name.
struct CategoryComparer {
    static int Compare(const Category& a, const Category& b);
    bool operator()(const Category& a, const Category& b) const { return Compare(a, b) < 0; }
};

} // namespace Orvane::Space::Planets
