/// What moves and shines in a spacecraft scene's bundle: the reflective finish, the station's turning arrays, the
/// rover's drive round its loop with turning wheels and the tracks they leave, the ground that they and the walking
/// camera collide with, and the butterscotch sky of Mars. docs/bundles.md describes the components.
#pragma once

#include "bake/bundles/bundle_writer.h"
#include "bake/craft/craft_model.h"
#include "bake/craft/terrain.h"

namespace Bake {

/// The colour of the sunlit Earth seen from low orbit, its clouds, seas and deserts together: a bluish white.
inline constexpr Rgb EARTH_COLOUR{0.88f, 0.93f, 1.0f};
/// How strong the Earth's light is where the ground below lies under a Sun overhead, against the Sun's own, as a
/// camera's picture shows it: the screen's colours are a photograph's, not light's own measure, and the light of the
/// cloudy Earth filling the sky below, some fifth of the Sun's, shows a white face turned to it nearly as white.
inline constexpr float EARTH_SHINE_STRENGTH = 1.15f;

/// The light of the sunlit Earth below a craft in orbit with the Sun towards `toSun` (+Y up, away from the Earth): a
/// broad soft light from the nadir in the Earth's colour, as strong as the ground below is lit, by the sine of the
/// Sun's height over it (the Earth's phase as the craft sees it, full with the Sun overhead, dark with the Sun at or
/// below the horizon). Seen from a few hundred kilometres the Earth fills the sky to within 20 degrees of the
/// horizon, so it lights what looks down fully and the sides well: the craft's undersides and its radiators, edge-on
/// to the Sun, stay white in the photographs, and its foil silver in the shade.
inline Rgb EarthShine(Vector3 toSun) {
    const float phase = std::max(toSun.Normalized().y, 0.0f);
    return EARTH_COLOUR * (EARTH_SHINE_STRENGTH * phase);
}
/// How the Mars rover's finishes are taken in the dusty light, as its self-portraits are balanced: its white paint
/// white where the Sun falls on it and a light grey in the shade, its metal and shaded faces grey, where unbalanced
/// the reddened light would turn the whole rover one tan or beige.
inline constexpr Rgb MARS_BALANCE{0.88f, 1.1f, 1.43f};
/// The light that the bright dusty sky and the lit plain scatter into the rover's shaded sides and undersides, as its
/// self-portraits show them, after the balance: light grey, not brown.
inline constexpr Rgb MARS_FILL{0.18f, 0.24f, 0.26f};

/// Units per second on the loop.
constexpr float MOON_DRIVE_SPEED = 1.6f, MARS_DRIVE_SPEED = 0.5f;
/// Marks kept for each wheel.
constexpr int TRACK_MARKS = 2048;
constexpr int CUBEMAP_SIZE = 256, ORBIT_CUBEMAP_SIZE = 32;

/// The name of the mesh that holds the ground's triangles as its squares draw them, which the bundle holds beside
/// the whole grid's.
inline std::string DrawnGroundMesh(const Terrain& ground) {
    return ground.Name() + "/Drawn";
}

/// The mesh that the ground's collider holds. On the Moon and Mars it is the ground as drawn, so that the rover's ruts,
/// laid a centimetre over what a ray down from each hub meets, lie over what the camera sees: on the full grid they
/// would sink under the drawn squares wherever those draw it with fewer triangles, up to 3 cm lower on Mars and 6 cm on
/// the Moon, and the depth test would cut them into straight-edged patches. The walker too then stands on the ground
/// it sees.
inline std::string GroundColliderMesh(const Terrain& ground, Place where) {
    return where == Place::Mars || where == Place::Moon ? DrawnGroundMesh(ground) : ground.Name();
}

/// Whether the shadow in the sunlight of a craft that stands on the ground is cast as the scene runs rather than laid
/// into the ground's map: on the Moon, where in vacuum it is knife-edged, finer than the map's texels could draw it.
inline bool CastsLiveShadow(const CraftModel& craft, const Standing& standing) {
    return standing.shades && craft.Where() == Place::Moon;
}

/// What the lander's shiny film mirrors through on the Moon: a tilt of the normal in each texel's colour (grey, none),
/// in many small flat facets with sharp creases between them, longer across than down. It repeats.
Engine::Image CrumpledFacets();

/// How high the skyline of the massifs round the Moon's landing site stands, in degrees over the horizon, at `degrees`
/// round the compass from +Z towards +X: the sky's strip draws them, and the far ground's aprons rise under them.
float LunarSkyline(float degrees);

/// Adds the components to the objects of `root`, the scene's object: each craft an object named after it whose
/// descendants are named after its parts, at their pivots, and the ground an object named after it. A wheel that
/// spins is put under a hub of its own at the same place, which the tracks follow. `render` is the scene block's
/// render settings; the sky box goes there.
void AddSceneMotion(BundleWriter& bundle, nlohmann::ordered_json& root, nlohmann::ordered_json& render,
                    const std::vector<CraftModel>& craft, const Terrain* ground);

} // namespace Bake
