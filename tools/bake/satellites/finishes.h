/// What spacecraft are covered with: one texture of square swatches, shared by all of them.
#pragma once

#include "bake/imaging/raster.h"

#include <string_view>

namespace Bake {

class Finish {
public:
    static std::optional<Finish> Named(std::string_view name);
    /// The texture with all swatches; with `facetedFoil`, the foils crinkled in sharp facets, as on a lander, rather
    /// than in the soft crumples of the blankets of craft in orbit.
    static Raster<Rgb> Atlas(bool facetedFoil = false);

    /// Foil and bare metal, which a scene may draw with a specular or reflective material.
    bool IsShiny() const;

    /// From a place on the swatch, in 0..1, to its place in the atlas.
    Vector2 Uv(Vector2 place) const;

private:
    explicit Finish(int index) : _index(index) {}

    int _index;
};

} // namespace Bake
