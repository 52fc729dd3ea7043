/// The fixed table of the Sun, planets, moons, dwarf planets and comets. It is built when first asked for, and its
/// entries are then shared for the life of the process.
#pragma once

#include "astronomy/bodies/i_body_math.h"

#include <string_view>

namespace Orvane::Astronomy {

/// By the body's object name in the scene, such as "Earth", "Io", "19P_Borrelly" or "Halebopp"; null for any other.
/// "Pluto_b" is the barycentre that "Pluto" and "Charon" circle. The artificial satellites come from TleOrbits.
std::shared_ptr<IBodyMath> FindBodyMath(std::string_view objectName);

/// One body of the catalogue. `PrimaryPlanets::earth->GetPosition(jd)` asks it; `earth()` shares it.
struct CatalogueEntry {
    std::string_view objectName;

    std::shared_ptr<IBodyMath> operator()() const { return FindBodyMath(objectName); }
    IBodyMath& operator*() const { return *FindBodyMath(objectName); }
    IBodyMath* operator->() const { return &**this; }
};

// The entries keep the names that the table of bodies in the scene refers to them by.
// NOLINTBEGIN(readability-identifier-naming)
struct PrimaryPlanets {
    static constexpr CatalogueEntry sun{"Sun"};
    static constexpr CatalogueEntry earth{"Earth"};
    static constexpr CatalogueEntry moon{"Moon"};
    static constexpr CatalogueEntry mercury{"Mercury"};
    static constexpr CatalogueEntry venus{"Venus"};
    static constexpr CatalogueEntry mars{"Mars"};
    static constexpr CatalogueEntry jupiter{"Jupiter"};
    static constexpr CatalogueEntry saturn{"Saturn"};
    static constexpr CatalogueEntry uranus{"Uranus"};
    static constexpr CatalogueEntry neptune{"Neptune"};
    static constexpr CatalogueEntry pluto{"Pluto_b"};
};

struct MarsMoons {
    static constexpr CatalogueEntry phobos{"Phobos"};
    static constexpr CatalogueEntry deimos{"Deimos"};
};

struct JupiterMoons {
    static constexpr CatalogueEntry io{"Io"};
    static constexpr CatalogueEntry europa{"Europa"};
    static constexpr CatalogueEntry ganymede{"Ganymede"};
    static constexpr CatalogueEntry callisto{"Callisto"};
};

struct SaturnMoons {
    static constexpr CatalogueEntry mimas{"Mimas"};
    static constexpr CatalogueEntry enceladus{"Enceladus"};
    static constexpr CatalogueEntry tethys{"Tethys"};
    static constexpr CatalogueEntry dione{"Dione"};
    static constexpr CatalogueEntry rhea{"Rhea"};
    static constexpr CatalogueEntry titan{"Titan"};
    static constexpr CatalogueEntry hyperion{"Hyperion"};
    static constexpr CatalogueEntry iapetus{"Iapetus"};
};

struct UranusMoons {
    static constexpr CatalogueEntry miranda{"Miranda"};
    static constexpr CatalogueEntry ariel{"Ariel"};
    static constexpr CatalogueEntry umbriel{"Umbriel"};
    static constexpr CatalogueEntry titania{"Titania"};
    static constexpr CatalogueEntry oberon{"Oberon"};
};

struct NeptuneMoons {
    static constexpr CatalogueEntry triton{"Triton"};
    static constexpr CatalogueEntry larissa{"Larissa"};
    static constexpr CatalogueEntry proteus{"Proteus"};
    static constexpr CatalogueEntry nereid{"Nereid"};
};

struct PlutoSystem {
    static constexpr CatalogueEntry pluto{"Pluto"};
    static constexpr CatalogueEntry charon{"Charon"};
};

struct Dwarfs {
    static constexpr CatalogueEntry Ceres{"Ceres"};
    static constexpr CatalogueEntry Makemake{"Makemake"};
    static constexpr CatalogueEntry Haumea{"Haumea"};
    static constexpr CatalogueEntry Sedna{"Sedna"};
    static constexpr CatalogueEntry Eris{"Eris"};
    static constexpr CatalogueEntry Eros{"Eros"};
};

struct Comets {
    static constexpr CatalogueEntry HaleBopp{"Halebopp"};
    static constexpr CatalogueEntry Halley{"1P_Halley"};
    static constexpr CatalogueEntry Borrelly{"19P_Borrelly"};
    static constexpr CatalogueEntry IkeyaZhang{"Ikeyazhang"};
};

// NOLINTEND(readability-identifier-naming)

} // namespace Orvane::Astronomy
