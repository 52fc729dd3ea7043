#include "interface/launcher.h"

#include "core/localization/localization.h"
#include "core/state/states.h"
#include "engine/base/log.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/texture.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "interface/skyloom_ui.h"
#include "platform/analytics/analytics.h"
#include "platform/embedding/circle_progress_indicator.h"
#include "render/graphics_utils.h"
#include "scene/core/scene_links.h"
#include "scene/core/solar_system.h"

using namespace Engine;

namespace Orvane::Skyloom::Launcher {
namespace {

constexpr std::array CATEGORY_NAMES{"Solar", "Satellites", "Stars", "Movies", "Bookmarks"};
constexpr float MOVIE_FADE_SECONDS = 2, SCENE_FADE_SECONDS = 1;

/// A scene that could not be made, until the main interface has told the user.
struct FailedScene {
    std::optional<std::string> name;
};

/// A movie's scene, or a spacecraft scene's.
void TellSceneFailed(Interface::AlertManager& alerts, const std::string& name) {
    const std::string kind = name.starts_with("Scene") ? "SceneError" : "MovieError";
    alerts.ShowAlertOk(kind, Localization::Localize(kind + "Title", "store"),
                       Localization::Localize(kind + "Text", "store"));
}

void FadeToSplash(float seconds, std::function<void()> then) {
    const auto splash = Texture::Load("InterfaceTextures/skyloom" + lib::Utils::ScreenProportionsAndOrientation());
    CameraFade::Add(0, splash).FadeTo(1, seconds, std::move(then));
}

} // namespace

void OnSearchViewItemSelected(SearchViewCategory category, const std::string& itemName) {
    SolarSystem* scene = SolarSystem::Instance();
    if (!scene)
        return;
    Metrics::Analytics::LogEvent("Selected-FromSearch", CATEGORY_NAMES.at(std::size_t(category)), itemName);
    switch (category) {
    case SearchViewCategory::Solar: return scene->Selection().SolarObjectSelectedFromSearch(itemName);
    case SearchViewCategory::Satellites:
        if (!itemName.starts_with("Scene") || !SceneLinks::Get().interface->ShowStoreIfNeeded(itemName))
            scene->Selection().SatelliteSelectedFromSearch(itemName);
        return;
    case SearchViewCategory::Stars: return scene->Selection().StarSelectedFromSearch(itemName);
    case SearchViewCategory::Movies: return ShowMovie(itemName);
    case SearchViewCategory::Bookmarks: return OpenBookmark(itemName);
    }
}

void OpenBookmark(const std::string& id) {
    if (SolarSystem* scene = SolarSystem::Instance())
        scene->Views().LoadBookmark(id);
}

void ShowMovie(const std::string& movieName) {
    if (!Scene::Exists(movieName)) {
        Log::Warning("There is no movie \"{}\"", movieName);
        if (SkyloomUI* ui = SkyloomUI::Instance())
            TellSceneFailed(ui->Alerts(), movieName);
        return;
    }
    FadeToSplash(MOVIE_FADE_SECONDS, [movieName] {
        States::SetDisplayMode(States::DisplayMode::Plain);
        States::Save();
        Platform::CircleProgressIndicator::Show(true);
        Scene::Load(movieName);
    });
}

void Show3dScene(const std::string& sceneName) {
    Log::Info("Show scene {}", sceneName);
    FadeToSplash(SCENE_FADE_SECONDS, [sceneName] { SolarSystem::Show3dScene(sceneName); });
}

void ReportFailedScene(const std::string& name) {
    Application::Service<FailedScene>().name = name;
}

void ShowFailedScene(Interface::AlertManager& alerts) {
    if (const auto name = std::exchange(Application::Service<FailedScene>().name, std::nullopt)) {
        Log::Info("Back from the scene \"{}\", which could not be made", *name);
        TellSceneFailed(alerts, *name);
    }
}

} // namespace Orvane::Skyloom::Launcher
