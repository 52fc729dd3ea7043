/// The fixed objects of the solar-system scene: its cameras, its light, and the controller that builds the rest.
#pragma once

namespace Orvane::Skyloom {

class SolarSystem;

/// Names the layers and registers the templates that the scene instantiates.
void RegisterSceneTemplates();
/// For a scene builder: the stage below, and the controller that builds the bodies on it. The interface's cameras
/// must be made first, by the same builder. The controller is handed to what the builder makes after it.
SolarSystem& BuildSolarScene();
/// The cameras, their rig, the HUD, the Sun's light and effects, and "/SolarAnimator/planets" to hold bodies: all that
/// a body needs to be seen, without the controller.
void BuildSolarStage();

} // namespace Orvane::Skyloom
