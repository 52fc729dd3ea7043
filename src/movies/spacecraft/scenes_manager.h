/// The loader scene "SceneBlank" and the spacecraft scenes, one for each of `SCENE_ROWS`. The loader covers the screen
/// with the splash picture, opens the scene's bundle on a worker and then loads the scene, which is built from the
/// bundle's objects and its scene block. A scene that cannot be opened says so, and the solar system comes back.
#pragma once

#include "engine/scene/component.h"
#include "loading/bundles/asset_bundle.h"

#include <filesystem>

namespace Orvane::Skyloom::Spacecraft {

inline constexpr std::string_view LOADER_SCENE = "SceneBlank";

class ZKL_3DScenesManager final : public Engine::Component {
public:
    /// The bundle of a catalogue scene: among the packs shipped with the app, else in the pack storage. None for an
    /// id that is not the catalogue's.
    static std::optional<std::filesystem::path> PathForSceneFile(std::string_view name);

    /// Opens the scene named by the solar system's current scene, once more.
    void BeginLoad();
    /// Takes away the splash picture and the busy indicator.
    void LoadComplete();

private:
    void Start() override;
    void OnDestroy() override;
    Engine::Routine LoadScene(std::string id);
    /// Tells the user, and goes back.
    void Fail(const std::string& id, std::string_view why);

    bool _completed = false;
};

/// The bundle that the scene about to open is built from; the scene's build takes it.
struct OpenedScene {
    std::string id;
    AssetBundlePtr bundle;
};
OpenedScene& TheOpenedScene();
void ReleaseOpenedScene();

/// Builds the scene of an id from the opened bundle, into the scene that is being built; throws when it cannot.
void BuildSpacecraftScene(const std::string& id);

/// The loader scene, the six scenes and the overlay's template.
void RegisterScenes();

/// Makes what this file keeps for a run; the run's list calls it.
void MakeScenesManagerParts();

} // namespace Orvane::Skyloom::Spacecraft
