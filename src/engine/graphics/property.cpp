#include "engine/graphics/property.h"

namespace Engine {

const PropertySet::Value* PropertySet::Find(PropertyId id) const {
    for (const Value& value : _values)
        if (value.id == id)
            return &value;
    return nullptr;
}

PropertySet::Value& PropertySet::At(PropertyId id) {
    if (const Value* found = Find(id))
        return _values[found - _values.data()];
    return _values.emplace_back(Value{id});
}

} // namespace Engine
