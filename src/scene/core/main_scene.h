/// The fixed objects of the solar-system scene: its cameras, its light, and the controller that builds the rest.
#pragma once

namespace Orvane::Skyloom {

/// Names the layers and registers the templates that the scene instantiates.
void RegisterSceneTemplates();
/// For a scene builder. The interface's cameras must be made by the same builder.
void BuildSolarScene();

} // namespace Orvane::Skyloom
