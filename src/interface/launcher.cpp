#include "interface/launcher.h"

#include "core/state/states.h"
#include "engine/base/log.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene.h"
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

} // namespace Orvane::Skyloom::Launcher
