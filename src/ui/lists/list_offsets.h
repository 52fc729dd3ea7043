/// Where the headers and rows of a list lie along its axis, in points from the start of its content. Offsets are
/// doubles, since a float would be coarser than a pixel far down a long list.
#pragma once

#include <vector>

namespace Orvane::Interface {

struct ListIndex {
    int section = 0, index = 0;

    auto operator<=>(const ListIndex&) const = default;
};

class ListOffsets {
public:
    struct Extent {
        double offset = 0;
        float space = 0;

        double End() const { return offset + space; }
    };

    void Clear();
    /// Content is added in order, each section's header first.
    void AddSection(float headerSpace);
    void AddItem(float space);

    double Total() const { return _total; }
    int SectionCount() const { return int(_sections.size()); }
    int ItemCount(int section) const { return _sections[section].itemCount; }
    bool Has(ListIndex item) const;
    Extent Header(int section) const { return _sections[section].header; }
    Extent Item(ListIndex item) const { return _items[_sections[item.section].firstItem + item.index]; }

    /// The last section that starts at or before an offset; 0 when there is none.
    int SectionAt(double offset) const;
    /// The first row of a section that ends after an offset; ItemCount when there is none.
    int FirstItemEndingAfter(int section, double offset) const;
    /// The nearest scroll position that puts a row, or a section's end, just below the section's header. Of two that
    /// are equally near, the later.
    double NearestSnapPoint(double position) const;

private:
    struct Section {
        Extent header;
        int firstItem = 0, itemCount = 0;
    };

    std::vector<Section> _sections;
    std::vector<Extent> _items;
    std::vector<double> _snapPoints;
    double _total = 0;
};

} // namespace Orvane::Interface
