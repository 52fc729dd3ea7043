/// The values that shaders read, and their names.
#pragma once

#include "engine/base/vector.h"
#include "engine/graphics/assets.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A name reduced to its FNV-1a hash, so that "_MainTex" costs no look-up and no allocation.
class PropertyId {
public:
    constexpr PropertyId(std::string_view name) { Append(name); }
    constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    /// The vector that holds a texture's scale (x, y) and offset (z, w).
    constexpr PropertyId Tiling() const { return PropertyId(*this).Append("_Tiling"); }
    constexpr bool operator==(const PropertyId&) const = default;

private:
    constexpr PropertyId& Append(std::string_view text) {
        for (const char letter : text)
            _hash = (_hash ^ std::uint8_t(letter)) * 0x100000001b3;
        return *this;
    }

    std::uint64_t _hash = 0xcbf29ce484222325;
};

/// A few named values. Numbers and colours are kept as vectors.
class PropertySet {
public:
    struct Value {
        PropertyId id;
        Vector4 vector;
        TexturePtr texture;
    };

    const Value* Find(PropertyId id) const;
    void Set(PropertyId id, Vector4 vector);
    void Set(PropertyId id, TexturePtr texture);
    /// How many times a value was added or changed: the same count means the same values.
    std::uint64_t Changes() const { return _changes; }

private:
    Value& At(PropertyId id);

    std::vector<Value> _values;
    std::uint64_t _changes = 0;
};

} // namespace Engine
