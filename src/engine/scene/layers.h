/// The 32 layers that decide which camera draws an object. Layer 0 is "Default"; the app names the others.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

using LayerMask = std::uint32_t;

namespace Layers {

inline constexpr int COUNT = 32;
inline constexpr LayerMask ALL = ~LayerMask{0};

void SetName(int layer, std::string_view name);
/// Empty for a layer without a name.
std::string_view NameOf(int layer);
/// -1 for an unknown name.
int Find(std::string_view name);

/// 0 for a layer out of range.
constexpr LayerMask Bit(int layer) {
    return layer >= 0 && layer < COUNT ? LayerMask{1} << layer : 0;
}
LayerMask MaskOf(std::initializer_list<std::string_view> names);

} // namespace Layers
} // namespace Engine
