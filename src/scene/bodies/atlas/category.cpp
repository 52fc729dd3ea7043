/*
 * Stores a category as its name and then its code, read back in that same order, and orders
 * categories by name; after Load the index is 0 and the feature list empty.
 */
#include "scene/bodies/atlas/category.h"

#include "scene/bodies/atlas/binary_records.h"
#include "scene/bodies/atlas/name_order.h"

namespace Orvane::Space::Planets {

void Category::Save(RecordWriter& writer) const {
    writer.WriteString(name);
    writer.WriteString(code);
}

Category Category::Load(RecordReader& reader) {
    Category category;
    category.name = reader.ReadString();
    category.code = reader.ReadString();
    return category;
}

int CategoryComparer::Compare(const Category& a, const Category& b) {
    return CompareNames(a.name, b.name);
}

} // namespace Orvane::Space::Planets
