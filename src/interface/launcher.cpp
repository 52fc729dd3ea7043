#include "interface/launcher.h"

#include "core/localization/localization.h"
#include "core/state/states.h"
#include "engine/base/log.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/texture.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "interface/skyloom_ui.h"
#include "online/packs/store_provider.h"
#include "online/packs/tune_store.h"
#include "platform/analytics/analytics.h"
#include "platform/embedding/circle_progress_indicator.h"
#include "render/graphics_utils.h"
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

/// Says that a scene is on its way.
constexpr std::string_view DOWNLOADING_ALERT = "SceneDownloading";

/// The scene whose pack is on its way because the user picked it, and the main interface that is up: the one it was
/// picked in, or the one that took its place when the user came back from a movie or a scene. The scene opens when the
/// pack has arrived if that interface is still up.
struct PendingFetch {
    std::string id;
    Handle<SkyloomUI> ui;
    Connection stateChanged, alertClosed;
};

std::string Localize(const std::string& key, const std::string& scene, const Service::StoreEntry* pack = nullptr) {
    std::string text = Localization::Localize(key, "store");
    const auto put = [&text](std::string_view token, const std::string& value) {
        if (const std::size_t at = text.find(token); at != std::string::npos)
            text.replace(at, token.size(), value);
    };
    put("%SCENE%", Localization::Localize(scene + "_object", "name"));
    if (pack)
        put("%PERCENT%", std::to_string(int(pack->Progress() * 100)));
    return text;
}

/// Shown as soon as no other alert is: the one saying that the pack is on its way may still be open.
void TellUser(SkyloomUI& ui, const std::string& kind, const std::string& scene) {
    ui.Alerts().CloseAlert(DOWNLOADING_ALERT);
    const auto show = [shown = Handle(&ui), kind, scene] {
        return shown &&
               shown->Alerts().ShowAlertOk(kind, Localize(kind + "Title", scene), Localize(kind + "Text", scene));
    };
    if (!show())
        Application::Service<PendingFetch>().alertClosed =
            ui.Alerts().OnAlertDidClose.Connect([show](Interface::Panel&) {
                if (show())
                    Application::Service<PendingFetch>().alertClosed.Disconnect();
            });
}

void OnFetchChanged(Service::StoreEntry& pack) {
    PendingFetch& pending = Application::Service<PendingFetch>();
    if (pack.Id() != pending.id)
        return;
    if (pack.State() == Service::StoreItemState::Installed) {
        Log::Info("The scene \"{}\" has arrived", pack.Id());
        pending.stateChanged.Disconnect();
        // Only from where it was picked: the user may have gone on to a movie or another scene meanwhile.
        if (SkyloomUI* ui = pending.ui; ui && ui->Solar() && !CameraFade::Current()) {
            ui->Alerts().CloseAlert(DOWNLOADING_ALERT);
            Show3dScene(std::exchange(pending.id, {}));
        }
        return;
    }
    if (pack.ButtonState() == Service::StoreActionButtonState::Pause) {
        Log::Warning("The scene \"{}\" could not be downloaded", pack.Id());
        pending.stateChanged.Disconnect();
        const std::string id = std::exchange(pending.id, {});
        if (SkyloomUI* ui = pending.ui)
            TellUser(*ui, "SceneDownloadError", id);
    }
}

void FadeToSplash(float seconds, std::function<void()> then) {
    const auto splash = Texture::Load("InterfaceTextures/skyloom" + lib::Utils::ScreenProportionsAndOrientation());
    CameraFade::Add(0, splash).FadeTo(1, seconds, std::move(then));
}

} // namespace

void OnSearchViewItemSelected(SkyloomUI& ui, SearchViewCategory category, const std::string& itemName) {
    SolarSystem* scene = ui.Solar();
    if (!scene)
        return;
    Metrics::Analytics::LogEvent("Selected-FromSearch", CATEGORY_NAMES.at(std::size_t(category)), itemName);
    switch (category) {
    case SearchViewCategory::Solar: return scene->Selection().SolarObjectSelectedFromSearch(itemName);
    case SearchViewCategory::Satellites:
        if (!itemName.starts_with("Scene") || !ui.ShowStoreIfNeeded(itemName))
            scene->Selection().SatelliteSelectedFromSearch(itemName);
        return;
    case SearchViewCategory::Stars: return scene->Selection().StarSelectedFromSearch(itemName);
    case SearchViewCategory::Movies: return ShowMovie(ui, itemName);
    case SearchViewCategory::Bookmarks: return OpenBookmark(*scene, itemName);
    }
}

void OpenBookmark(SolarSystem& scene, const std::string& id) {
    scene.Views().LoadBookmark(id);
}

void ShowMovie(SkyloomUI& ui, const std::string& movieName) {
    if (!Scene::Exists(movieName)) {
        Log::Warning("There is no movie \"{}\"", movieName);
        TellSceneFailed(ui.Alerts(), movieName);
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

void FetchScene(SkyloomUI& ui, const std::string& sceneName) {
    Service::StoreEntry* pack = Service::StoreProvider::Instance().Find(sceneName);
    if (!pack)
        return;
    if (Service::TuneStore::StorageURL().empty()) {
        Log::Warning("The scene \"{}\" is not installed, and there is no pack server to fetch it from", sceneName);
        return TellUser(ui, "SceneNotInstalled", sceneName);
    }
    using Button = Service::StoreActionButtonState;
    // A second pick while it is on its way only says how far it has come.
    if (pack->ButtonState() != Button::Download)
        pack->Activate();
    if (pack->State() == Service::StoreItemState::Installed)
        return Show3dScene(sceneName);
    if (pack->ButtonState() != Button::Download) {
        Log::Warning("The scene \"{}\" could not be downloaded", sceneName);
        return TellUser(ui, "SceneDownloadError", sceneName);
    }
    PendingFetch& pending = Application::Service<PendingFetch>();
    pending.id = sceneName;
    pending.ui = &ui;
    pending.stateChanged = pack->StateChanged.Connect(OnFetchChanged);
    Log::Info("Fetching the scene \"{}\"", sceneName);
    ui.Alerts().ShowAlertOk(DOWNLOADING_ALERT, Localize("SceneDownloadingTitle", sceneName),
                            Localize("SceneDownloadingText", sceneName, pack));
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

void TakeOverFetch(SkyloomUI& ui) {
    PendingFetch& pending = Application::Service<PendingFetch>();
    if (!pending.id.empty())
        pending.ui = Handle(&ui);
}

void MakeLauncherParts() {
    Engine::Application::Make<PendingFetch>();
    Engine::Application::Make<FailedScene>();
}

} // namespace Orvane::Skyloom::Launcher
