/// What spacecraft are covered with: one texture of square swatches, shared by all of them.
#pragma once

#include "bake/imaging/raster.h"

#include <string_view>

namespace Bake {

class Finish {
public:
    /// The scenes' atlas holds this many swatches across and down, all of them; the satellites' holds the first
    /// SATELLITE_ACROSS squared, four across, each swatch on a power of two, so that the texture's smaller levels and
    /// its compressed blocks never mix two swatches.
    static constexpr int ACROSS = 6, SATELLITE_ACROSS = 4;

    static std::optional<Finish> Named(std::string_view name);
    /// How the foils are crinkled: in soft crumples, as the blankets of most craft in space; in sharp facets, as on a
    /// rover's bays; in broad sheets with a few long creases, as on the lunar module; laid in flat sheets
    /// with taped seams, as on a telescope serviced in orbit, its dark blankets quilted; or crumpled with the dark
    /// blankets sewn in quilted panels, as on the probes that the scenes show close; or in sheets as a telescope's,
    /// with the station's own wings of copper cells under glass.
    enum class Foils { Crumpled, Faceted, Creased, Sheets, Quilted, Panelled };
    /// The texture with all swatches, their foils as `foils` says; `weathered` sheets of film are creased and aged as
    /// years in orbit leave them.
    static Raster<Rgb> Atlas(Foils foils = Foils::Crumpled, int across = ACROSS, bool weathered = false);

    /// Foil and bare metal, which a scene may draw with a specular or reflective material. The dark blankets glint
    /// only where they are crinkled in facets; quilted or sewn flat, they are matt.
    bool IsShiny(Foils foils) const;

    /// From a place on the swatch, in 0..1, to its place in an atlas `across` swatches wide.
    Vector2 Uv(Vector2 place, int across = ACROSS) const;
    /// Whether the swatch is in an atlas `across` swatches wide.
    bool FitsAcross(int across) const { return _index < across * across; }

private:
    explicit Finish(int index) : _index(index) {}

    int _index;
};

} // namespace Bake
