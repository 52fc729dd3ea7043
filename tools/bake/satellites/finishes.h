/// What spacecraft are covered with: one texture of square swatches, shared by all of them.
#pragma once

#include "bake/imaging/raster.h"

#include <string_view>

namespace Bake {

class Finish {
public:
    /// The atlas holds this many swatches across and down.
    static constexpr int ACROSS = 5;

    static std::optional<Finish> Named(std::string_view name);
    /// How the foils are crinkled: in soft crumples, as the blankets of most craft in space; in sharp facets, as on a
    /// lander; or laid in flat sheets with taped seams, as on a telescope serviced in orbit.
    enum class Foils { Crumpled, Faceted, Sheets };
    /// The texture with all swatches, their foils as `foils` says.
    static Raster<Rgb> Atlas(Foils foils = Foils::Crumpled);

    /// Foil and bare metal, which a scene may draw with a specular or reflective material.
    bool IsShiny() const;

    /// From a place on the swatch, in 0..1, to its place in the atlas.
    Vector2 Uv(Vector2 place) const;

private:
    explicit Finish(int index) : _index(index) {}

    int _index;
};

} // namespace Bake
