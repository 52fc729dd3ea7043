/// What moves and shines in a spacecraft scene's bundle: the reflective finish, the station's turning arrays, the
/// rover's drive round its loop with turning wheels and the tracks they leave, the ground that they and the walking
/// camera collide with, and the butterscotch sky of Mars. docs/bundles.md describes the components.
#pragma once

#include "bake/bundles/bundle_writer.h"
#include "bake/craft/craft_model.h"
#include "bake/craft/terrain.h"

namespace Bake {

/// The light of the sunlit Earth below a craft in orbit: about a third of the Sun's, bluish. It lights what looks down,
/// so that the craft's underside stays white and its foil silver in the shade, as in the photographs.
inline constexpr Rgb EARTH_SHINE_LIGHT{0.3f, 0.34f, 0.42f};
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

/// What the lander's shiny film mirrors through on the Moon: a tilt of the normal in each texel's colour (grey, none),
/// in many small flat facets with sharp creases between them, longer across than down. It repeats.
Engine::Image CrumpledFacets();

/// Adds the components to the objects of `root`, the scene's object: each craft an object named after it whose
/// descendants are named after its parts, at their pivots, and the ground an object named after it. A wheel that
/// spins is put under a hub of its own at the same place, which the tracks follow. `render` is the scene block's
/// render settings; the sky box goes there.
void AddSceneMotion(BundleWriter& bundle, nlohmann::ordered_json& root, nlohmann::ordered_json& render,
                    const std::vector<CraftModel>& craft, const Terrain* ground);

} // namespace Bake
