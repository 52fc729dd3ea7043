/*
 * Stores values in a flat list with one entry per id, searched from the front, and counts the
 * changes.
 */
#include "engine/graphics/property.h"

namespace Engine {

const PropertySet::Value* PropertySet::Find(PropertyId id) const {
    for (const Value& value : _values)
        if (value.id == id)
            return &value;
    return nullptr;
}

void PropertySet::Set(PropertyId id, Vector4 vector) {
    if (Value& value = At(id); value.vector != vector) {
        value.vector = vector;
        ++_changes;
    }
}

void PropertySet::Set(PropertyId id, TexturePtr texture) {
    if (Value& value = At(id); value.texture != texture) {
        value.texture = std::move(texture);
        ++_changes;
    }
}

// The reference holds only until another entry is added, which may move the list.
PropertySet::Value& PropertySet::At(PropertyId id) {
    if (const Value* found = Find(id))
        return _values[found - _values.data()];
    // Adding counts by itself, so a first Set to zero is noticed too.
    ++_changes;
    return _values.emplace_back(Value{id});
}

} // namespace Engine
