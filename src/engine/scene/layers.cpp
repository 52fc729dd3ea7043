/*
 * Maps layer numbers to names through one program-wide table indexed by layer, and builds masks
 * from names.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>
#include <string>

namespace Engine::Layers {
namespace {

std::array<std::string, COUNT> layerNames{"Default"};

} // namespace

void SetName(int layer, std::string_view name) {
    layerNames.at(layer) = name;
}

std::string_view NameOf(int layer) {
    return Bit(layer) ? std::string_view(layerNames[layer]) : std::string_view();
}

int Find(std::string_view name) {
    const auto* found = std::find(layerNames.begin(), layerNames.end(), name);
    // An empty name would otherwise match the first unnamed layer.
    return name.empty() || found == layerNames.end() ? -1 : int(found - layerNames.begin());
}

LayerMask MaskOf(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name gives -1, whose bit is 0, so it adds nothing.
    for (const std::string_view name : names)
        mask |= Bit(Find(name));
    return mask;
}

} // namespace Engine::Layers
