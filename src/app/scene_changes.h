/// What outlasts a change of scene. The engine's caches keep the meshes, shaders and fonts that were loaded by name;
/// the body textures are counted by the bodies that show them, so when the solar system is left for a movie or a
/// spacecraft scene its textures are kept counted here, and given back once it is back on screen with its own. A
/// memory warning gives them back at once.
#pragma once

namespace Orvane::Skyloom {

class SolarSystem;

/// Once a run, before the first scene loads.
void KeepResourcesAcrossScenes();
/// Once a run: a scene other than the solar system that cannot be made (a movie whose builder throws) takes the user
/// back to the solar system, whose interface then says so, instead of leaving them before the splash picture.
void ReturnFromFailedScenes();

/// The main scene's builder hands over the controller that it made: the kept textures are taken on leaving it and
/// given back once it is shown again, until it is gone.
void FollowMainScene(SolarSystem& scene);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeSceneChangesParts();

} // namespace Orvane::Skyloom
