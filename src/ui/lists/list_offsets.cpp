/*
 * Lays headers and rows end to end as they are added, which keeps offsets and snap points in
 * rising order, as the binary searches need.
 */
#include "ui/lists/list_offsets.h"

#include <algorithm>

namespace Orvane::Interface {

void ListOffsets::Clear() {
    _sections.clear();
    _items.clear();
    _snapPoints.clear();
    _total = 0;
}

void ListOffsets::AddSection(float headerSpace) {
    _snapPoints.push_back(_total);
    _sections.push_back({{_total, std::max(0.0f, headerSpace)}, int(_items.size())});
    _total = _sections.back().header.End();
}

// Needs a section to have been added. After a header of 10, rows of 20 and 30 end at 30 and 60 and
// add the snap points 20 and 50 to the section's 0.
void ListOffsets::AddItem(float space) {
    _items.push_back({_total, std::max(0.0f, space)});
    _total = _items.back().End();
    ++_sections.back().itemCount;
    _snapPoints.push_back(_total - _sections.back().header.space);
}

bool ListOffsets::Has(ListIndex item) const {
    return item.section >= 0 && item.section < SectionCount() && item.index >= 0 &&
           item.index < ItemCount(item.section);
}

int ListOffsets::SectionAt(double offset) const {
    const auto after =
        std::ranges::upper_bound(_sections, offset, {}, [](const Section& s) { return s.header.offset; });
    return std::max(0, int(after - _sections.begin()) - 1);
}

int ListOffsets::FirstItemEndingAfter(int section, double offset) const {
    const auto first = _items.begin() + _sections[section].firstItem;
    // A row that ends exactly at the offset is passed over: of the ends 30 and 60, offset 30 finds
    // row 1.
    return int(std::ranges::upper_bound(first, first + ItemCount(section), offset, {}, &Extent::End) - first);
}

double ListOffsets::NearestSnapPoint(double position) const {
    if (_snapPoints.empty())
        return 0;
    const auto after = std::ranges::upper_bound(_snapPoints, position);
    if (after == _snapPoints.begin() || after == _snapPoints.end())
        return std::clamp(position, _snapPoints.front(), _snapPoints.back());
    // Between 20 and 50, position 35 is 15 from both and goes to 50.
    return position - after[-1] < *after - position ? after[-1] : *after;
}

} // namespace Orvane::Interface
