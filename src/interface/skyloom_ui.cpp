/*
 * Builds the interface over the scene and settles what each touch, tap and key press does while
 * panels open and close. Build sets the handles that OnCreate then relies on to register panels
 * and join signals, and PrepareUI fills the search index. What can't happen at once is kept in a
 * field: a tap, an info page, or an action that waits for the panels to close. Update retries the
 * first two each frame, while the closing of the last panel releases the third. Each is taken out
 * of its field before it is carried out, so it runs once.
 */
#include "interface/skyloom_ui.h"

#include "core/device/orientation_lock.h"
#include "core/lifecycle/application_extensions.h"
#include "core/lifecycle/dispatcher.h"
#include "core/localization/localization.h"
#include "core/sound/audio.h"
#include "core/state/states.h"
#include "engine/base/log.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/shader.h"
#include "engine/host/screen.h"
#include "engine/runtime/application.h"
#include "interface/ads_panel.h"
#include "interface/launcher.h"
#include "interface/menu/menu_templates.h"
#include "interface/menu/new_menu_view.h"
#include "online/packs/store_provider.h"
#include "platform/analytics/analytics.h"
#include "scene/bodies/orbits/satellite_elements.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"
#include "scene/core/time_machine_manager.h"
#include "ui/builder.h"
#include "ui/containers/safe_zone_control.h"
#include "ui/hardware_input_manager.h"
#include "ui/mouse_manager.h"
#include "ui/style/styles.h"
#include "views/atlas/atlas_view.h"
#include "views/info/info_provider.h"
#include "views/info/info_view.h"
#include "views/news/news_feed_view.h"
#include "views/search/search_index_builder.h"
#include "views/search/search_view.h"

using namespace Engine;
using namespace Orvane::Interface;
using Orvane::Metrics::Analytics;

namespace Orvane::Skyloom {
namespace {

/// Once the scene's opening cover has gone, so that the message is seen.
Routine ShowFailedSceneWhenShown(Handle<AlertManager> alerts) {
    // Checked anew each frame, as the cover lifts at no fixed time. The alert manager may be
    // destroyed during the wait, which is why it is held by a handle and tested afterwards.
    while (CameraFade::Current())
        co_await NextFrame();
    if (alerts)
        Launcher::ShowFailedScene(*alerts);
}

} // namespace

void SkyloomUI::RegisterTemplates() {
    BasicControls::RegisterTemplates();
    Menu::RegisterMenuTemplates();
    SearchView::RegisterTemplates();
    Interface::NewsFeed::NewsFeedView::RegisterTemplates();
    AtlasView::RegisterTemplates();
    InfoView::RegisterTemplates();
    AdsPanel::RegisterTemplates();
}

SkyloomUI& SkyloomUI::Build(SolarSystem& scene) {
    SceneObject& root = SceneObject::Create("SkyloomUI");
    const Node ui = AttachInterfaceRoot<SkyloomUI>(root);
    ui->_scene = &scene;
    const Node safeZone = Add<SafeZoneControl>(ui, "SafeZone").Fill();
    safeZone->Automatic = true;
    ui->_safeZoneControl = safeZone;
    ui->_panelManager = &root.AddComponent<PanelManager>();
    ui->_alertManager = &root.AddComponent<AlertManager>();
    ui->_alertManager->panelManager = ui->_panelManager;
    ui->_timeManager = &root.AddComponent<TimeManager>(scene);
    ui->_sharing = &root.AddComponent<ViewSharing>(*ui->_alertManager, scene);
    return *ui;
}

// The order matters: the saved state is loaded before the display mode is read from it, the panels
// are registered before the menu is given their manager, and the controls are created before
// ConnectControls and the clock dereference them.
void SkyloomUI::OnCreate() {
    FullscreenPlugin().SetFullscreen(true);
    States::Load();
    Audio::Launch();
    CreateAds();

    _panelManager->RegisterPanel<SearchView>(SearchView::TEMPLATE);
    _panelManager->RegisterPanel<Menu::NewMenuView>(Menu::NewMenuView::TEMPLATE);
    _panelManager->RegisterPanel<InfoView>(InfoView::TEMPLATE);
    // A panel can be loaded long after it was registered, so the info view is given its scene at
    // that moment and not here.
    _panelManager->OnPanelLoaded.Connect(*this, [this](Panel& panel) {
        if (auto* info = dynamic_cast<InfoView*>(&panel))
            info->SetScene(_scene.Get());
    });
    _menu.emplace(MenuController::Links{*_panelManager, *_alertManager,
                                        [this] {
                                            if (SolarSystem* scene = Solar())
                                                scene->Modes().ToggleViewMode();
                                        },
                                        [this] { _sharing->DirectShare(); }});
    _panelManager->OnPanelDidClose.Connect(*this, [this](Panel& panel) { HandlePanelDidClosed(panel); });

    _controls.Create(*_safeZoneControl);
    ConnectControls();
    _timeManager->NowChanged.Connect(*this, [this] { ReturnToLiveOrbits(); });
    _timeManager->Init(*_controls.timePicker, *_controls.timeSpinner);
    SceneLinks& links = _scene->Links();
    links.interface = Handle(this);
    links.InfoObjectChosen.Connect(*this, [](Planet& body) { InfoProvider::Instance().SetInfoObject(&body); });
    TimeMachineManager::SetControls(_timeManager);

    States::OnDisplayModeChanged().Connect(*this, [this] { HandleDisplayModeChanged(); });
    Styles::Instance().OnModeChanged.Connect(*this, [this] { RefreshColors(); });
    HardwareInputManager::BackPressed().Connect(*this, [this] { OnBackButtonPressed(); });
    // The signal reports only later changes, so the mode that was loaded at the start is applied
    // by hand.
    HandleDisplayModeChanged();
}

void SkyloomUI::OnDestroy() {
    DestroyAds();
    InfoProvider::Instance().SetInfoObject(nullptr);
    Control::OnDestroy();
}

void SkyloomUI::ConnectControls() {
    _controls.menuButton->OnButtonClick.Connect(*this, [this](Button&) { OnMainMenuButtonClick(); });
    _controls.searchButton->OnButtonClick.Connect(*this, [this](Button&) { OnSearchButtonClick(); });
    _controls.dynamicLabel->LeftButtonClicked().Connect(*this, [this](Button&) { OnTargetClick(); });
    _controls.dynamicLabel->RightButtonClicked().Connect(*this, [this](Button&) { OnInfoClick(); });
}

void SkyloomUI::PrepareUI() {
    Layout(nullptr);
    ReloadInterface();
    FillSearchIndex();
    StartRoutine(ShowFailedSceneWhenShown(_alertManager));
    Launcher::TakeOverFetch(*this);
}

// The index belongs to the search panel, so the panel is fetched here without being opened.
void SkyloomUI::FillSearchIndex() {
    SearchProvider& index = _panelManager->GetPanel<SearchView>(true)->Provider();
    AddAllPlanetsToSearchView(*_scene, index);
    AddMoviesToSearchView(index);
    AddScenesToSearchView(index);
    for (const BookmarkItem& bookmark : _bookmarkProvider.Bookmarks())
        index.AddBookmark(bookmark.Id, bookmark.Name, bookmark.Icon, bookmark.Keywords);
    index.ItemSelected.Connect(*this, [this](SearchViewCategory category, const std::string& itemName) {
        _panelManager->Close<SearchView>();
        Launcher::OnSearchViewItemSelected(*this, category, itemName);
    });
}

void SkyloomUI::AddMoviesToSearchView(SearchProvider& index) const {
    // The walk ends at the first number without a movie, so the catalogue may have no gaps. A
    // movie whose scene is absent is merely passed over. Movies count from 1, the scenes below
    // from 0.
    for (int number = 1; const Movies::MovieItem* movie = _movieProvider.GetMovieItem(number); ++number)
        if (Scene::Exists(movie->movieStringID))
            index.AddMovie(movie->movieStringID, movie->movieTitle, movie->movieIcon);
}

void SkyloomUI::AddScenesToSearchView(SearchProvider& index) const {
    for (int number = 0; const Spacecraft::SceneItem* scene = _sceneProvider.GetSceneItem(number); ++number)
        if (Scene::Exists(scene->sceneStringID))
            index.AddScene(*scene);
}

void SkyloomUI::Update() {
    // While panels are only closing, neither branch applies and the tap waits. Once nothing is
    // open or moving it is delivered. If a panel is open or opening instead, the tap is dropped,
    // since the controls that it was meant for are not coming back yet.
    if (_pendingTap && !IsBusy())
        DeliverPendingTap();
    else if (_pendingTap && !IsOnlyClosing())
        _pendingTap.reset();
    if (_infoOnArrival)
        OpenInfoOnArrival();
    // The controls move first, so that the captions take this frame's alpha and fade together with
    // them.
    _controls.Update(!IsBusy() && !_hideInterface);
    if (SolarSystem* scene = Solar()) {
        scene->SetCaptionAlpha(_controls.Alpha());
        scene->SetCaptionObstacles(CoveredScreen());
    }
}

std::span<const Rect> SkyloomUI::CoveredScreen() {
    // Clearing keeps the vector's memory, so a call made every frame seldom allocates. It also
    // overwrites what an earlier span pointed at.
    _covered.clear();
    const auto add = [&](const Control* control) {
        if (control && control->Object().ActiveInHierarchy() && control->alpha > 0.05f)
            _covered.push_back(control->ScreenRect());
    };
    add(_controls.menuButton.Get());
    add(_controls.searchButton.Get());
    add(_controls.dynamicLabel.Get());
    add(_controls.timePicker.Get());
    add(_controls.timeSpinner.Get());
    // A panel as large as the screen, as the info panel is, lays its parts over the scene and leaves the rest clear:
    // its title bar, its page and its fact card cover the scene, not the panel itself. The info panel covers all that
    // lies round the area it frames the body in.
    const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
    const auto fills = [&](const Control& control) {
        return control.ScreenRect().width >= screen.width && control.ScreenRect().height >= screen.height;
    };
    for (const Handle<Panel>& panel : _panelManager->AllPanels()) {
        if (!panel || panel->State == PanelState::Closed || !panel->Object().ActiveInHierarchy())
            continue;
        if (!fills(*panel)) {
            add(panel.Get());
            continue;
        }
        // Only direct children are looked at, and one that fills the screen itself, such as a
        // backdrop, is passed over: it would mark the whole scene as covered.
        for (const SceneObject* child : panel->Object().Children())
            if (const Control* part = Control::Of(child); part && !fills(*part))
                add(part);
        if (const auto* info = dynamic_cast<const InfoView*>(panel.Get())) {
            const Rect free = info->FreeArea();
            // Four strips that do not overlap: left and right at full height, bottom and top
            // between them. On a screen of 1000 by 600 with a free area from (400, 100) to (900,
            // 500) they measure 400x600, 100x600, 500x100 and 500x100. Where the area reaches the
            // screen's edge, the strip has no size and is left out.
            for (const Rect strip :
                 {Rect::MinMax(0, 0, free.x, screen.height), Rect::MinMax(free.XMax(), 0, screen.width, screen.height),
                  Rect::MinMax(free.x, 0, free.XMax(), free.y),
                  Rect::MinMax(free.x, free.YMax(), free.XMax(), screen.height)})
                if (strip.width > 0 && strip.height > 0)
                    _covered.push_back(strip);
        }
    }
    return _covered;
}

void SkyloomUI::OnFocus(bool focused) {
    if (!focused)
        return;
    FullscreenPlugin().SetFullscreen(true);
    OrientationLock::AutorotationCheck(false);
}

void SkyloomUI::OnOrientationChanged() {
    Log::Info("SkyloomUI.OnOrientationChaged");
    _panelManager->UpdatePanels();
}

void SkyloomUI::HandleDisplayModeChanged() const {
    if (!States::IsAnaglyphDisplayMode()) {
        if (SolarSystem* scene = Solar())
            scene->Hint().CloseStereoInfo();
        return _controls.dynamicLabel->ShowRightButton();
    }
    _controls.dynamicLabel->HideRightButton();
    // The user is told where the info button went, after the notice that the switch itself may bring.
    Dispatcher::Add([self = Handle(this)] {
        // By the time this runs the interface may be gone or the mode switched back, so both are
        // checked again. The note is added to a text already on show, so as not to displace it.
        SolarSystem* scene = self ? self->Solar() : nullptr;
        if (!scene || !States::IsAnaglyphDisplayMode())
            return;
        const std::string shown = scene->Hint().Text();
        const std::string note = Localization::Localize("INFO_NOT_IN_ANAGLYPH");
        scene->Hint().ShowText(shown.empty() ? note : shown + " " + note);
    });
}

void SkyloomUI::ReloadInterface() {
    Log::Info("SkyloomUI ReloadInterface");
    Shader::SetGlobalKeyword("ANAGLYPH_3D", States::IsAnaglyphDisplayMode());
    Shader::SetGlobalFloat("_AnaglyphOffset", PixelScale());
    RefreshColors();
}

void SkyloomUI::RefreshColors() const {
    UIUtils::ColorizeRecursively(Object());
}

void SkyloomUI::OnMainMenuButtonClick() {
    Audio::PlayClick();
    _menu->MenuView().Open();
    Analytics::LogEvent("Button", "Menu");
}

void SkyloomUI::OnSearchButtonClick() {
    Audio::PlayClick();
    _panelManager->Open<SearchView>();
    Analytics::LogEvent("Button", "Search");
}

void SkyloomUI::OnTargetClick() {
    SolarSystem* scene = Solar();
    Planet* body = scene ? scene->SelectedPlanet() : nullptr;
    if (!body)
        return;
    Audio::PlayClick();
    Analytics::LogEvent("TargetButton", "Planet", body->Object().Name());
    scene->Selection().SetSelectedPlanet(body, true);
}

// Does nothing unless the clock is back at the present. The orbits are restored before the limits
// are set, because the selected satellite's valid dates have to be those of its live orbit.
void SkyloomUI::ReturnToLiveOrbits() {
    SolarSystem* scene = Solar();
    const Planet* body = scene ? scene->SelectedPlanet() : nullptr;
    if (!_timeManager->Now() || !body)
        return;
    SatelliteElements::RestoreLiveOrbits(scene->Bodies().AllPlanets());
    if (body->IsArtificialSatellite())
        _timeManager->SetDateLimits(body->MinValidDate(), body->MaxValidDate());
}

// Undoes OpenInfo. It is reached when the info panel has closed, or from ShowInfoPanel when the
// user turned back during the flight. The clock resumes even if the scene has gone.
void SkyloomUI::LeaveInfoView() {
    if (SolarSystem* scene = Solar())
        scene->Modes().InfoAppear(false);
    _timeManager->Resume();
}

bool SkyloomUI::CanOpenInfo() const {
    SolarSystem* scene = Solar();
    // Without a live scene there is nothing to fly to, and nothing holds the info view back.
    return !scene || (scene->IsPlanetMode() && !scene->Flight().Pending());
}

void SkyloomUI::OnInfoClick() {
    SolarSystem* scene = Solar();
    Planet* body = scene ? scene->SelectedPlanet() : nullptr;
    if (!body || !CanOpenInfo() || IsBusy())
        return;
    Audio::PlayClick();
    Analytics::LogEvent("InfoButton", "Planet", body->Object().Name());
    OpenInfo(*body);
}

// Starts the flight only; the panel follows through ShowInfoPanel. The scene is used unchecked, so
// callers make sure of a live one first, and CanOpenInfo is not enough for that, as it also
// answers true without a scene. Clearing the flag keeps the end of the present touch from closing
// panels.
void SkyloomUI::OpenInfo(Planet& page) {
    _shouldClosePanelsOnTouchEnd = false;
    _scene->Modes().InfoAppear(true, &page);
    _timeManager->Pause();
}

// The page may be about another body than the selected one, so both are kept. Call this after the
// selection has been made: the body selected now is the one whose arrival is awaited.
void SkyloomUI::ShowInfoOnArrival(Planet& page) {
    _infoOnArrival = &page;
    _infoArrivalBody = Solar() ? Solar()->SelectedPlanet() : nullptr;
}

void SkyloomUI::OpenInfoOnArrival() {
    Planet* page = _infoOnArrival.Get();
    // The request stands only while the same body stays selected. If it stands but the view can't
    // open yet, the handles are kept for the next frame. If the user has chosen another body
    // meanwhile, they are cleared and nothing opens.
    const bool still = page && _infoArrivalBody && Solar() && Solar()->SelectedPlanet() == _infoArrivalBody.Get();
    if (still && (!CanOpenInfo() || IsBusy()))
        return;
    _infoOnArrival = nullptr;
    _infoArrivalBody = nullptr;
    if (still)
        OpenInfo(*page);
}

void SkyloomUI::ShowInfoPanel() {
    if (std::exchange(_leaveInfoOnArrival, false))
        LeaveInfoView();
    else
        _panelManager->Open<InfoView>();
}

Rect SkyloomUI::InfoFreeArea() {
    return _panelManager->GetPanel<InfoView>(true)->FreeArea();
}

void SkyloomUI::Show3dScene(const std::string& sceneName) {
    Launcher::Show3dScene(sceneName);
}

// True tells the caller that the pack is missing and its fetching has been arranged, so the scene
// can't be shown now.
bool SkyloomUI::ShowStoreIfNeeded(const std::string& packId) {
    if (Service::StoreProvider::Instance().ItemInstalled(packId))
        return false;
    _shouldClosePanelsOnTouchEnd = false;
    CloseAllPanelsAndPerformAction([this, packId] { Launcher::FetchScene(*this, packId); });
    return true;
}

// With panels open or moving, the action is stored before CloseAll, so that it is in place when
// HandlePanelDidClosed looks for it. Only one is kept: a second call replaces the first. An empty
// action just closes the panels.
void SkyloomUI::CloseAllPanelsAndPerformAction(std::function<void()> action) {
    if (IsBusy()) {
        _actionAfterPanelClosed = std::move(action);
        _panelManager->CloseAll();
    } else if (action) {
        action();
    }
}

void SkyloomUI::HandlePanelDidClosed(Panel& panel) {
    if (dynamic_cast<InfoView*>(&panel))
        LeaveInfoView();
    if (_panelManager->IsAnyOpened())
        return;
    // Taken out before it runs, so that the action may itself store a new one without losing it.
    // Adverts are considered only when no action was waiting.
    if (const auto action = std::exchange(_actionAfterPanelClosed, nullptr))
        action();
    else
        ShowAdsIfNeeded(panel.Object().Name());
}

void SkyloomUI::CreateAds() {
    DestroyAds();
    _ads = std::make_unique<Service::InterstitialsController>(
        Service::InterstitialsController::Settings{.IsSupported = [] { return AdSupported(); }});
}

void SkyloomUI::DestroyAds() {
    // The pointer is emptied before Destroy is called, so a repeated call finds nothing to do.
    if (const auto ads = std::exchange(_ads, nullptr))
        ads->Destroy();
}

void SkyloomUI::ShowAdsIfNeeded(std::string_view sender) {
    Log::Info("Should show ads: {}", NeedAds() ? "TRUE" : "FALSE");
    if (NeedAds())
        ShowAds(sender);
}

void SkyloomUI::ShowAds(std::string_view sender) {
    Analytics::LogEvent("Ad", "Try from", sender);
    TryToShowInterstitial();
}

void SkyloomUI::TryToShowInterstitial() {
    if (_ads)
        _ads->TryToShowInterstitial("Interstitial");
}

// The press goes to the first that can use it: an alert, a panel, the flight to the info view,
// then the open time machine. Only a press that none of them takes quits the app.
void SkyloomUI::OnBackButtonPressed() {
    if (_alertManager->OnBackButtonPressed() || _panelManager->OnBackButtonPressed())
        return;
    // The info panel opens only once the camera is there.
    if (const SolarSystem* scene = Solar(); scene && scene->CurrentState() == SceneState::InfoAppear) {
        _leaveInfoOnArrival = true;
        return;
    }
    // The time machine closes as its clock button closes it; a hidden one is not there to close.
    if (TimePicker& picker = _timeManager->Picker(); picker.Opened() && !_hideInterface) {
        picker.SetOpened(false);
        return;
    }
    ApplicationExtensions::Quit();
}

bool SkyloomUI::IsOnlyClosing() const {
    return _panelManager->IsAnyClosing() && !_panelManager->IsAnyOpened() && !_panelManager->IsAnyOpening();
}

bool SkyloomUI::IsComingBack() const {
    return IsOnlyClosing() || _controls.ComingBack();
}

// What a touch is for is settled as it begins, since the state may have changed by the time
// SolarSystemClicked asks. A touch on a hidden interface brings it back and counts as used, so the
// click that follows does not hide it again.
void SkyloomUI::SolarSystemTouchBegin() {
    // A touch while a panel closes, or while the controls that it gave back fade in, is meant for them, not for
    // hiding them.
    _touchUsed = std::exchange(_hideInterface, false) || IsBusy() || _controls.ComingBack();
    // Every touch starts out closing the panels when it ends; OpenInfo and ShowStoreIfNeeded
    // revoke that for the touch in progress.
    _shouldClosePanelsOnTouchEnd = true;
}

// SolarSystemClicked must come before this for the same touch: once the mark is cleared, its click
// would pass for an unused one and hide the interface.
void SkyloomUI::SolarSystemTouchEnd() {
    if (_shouldClosePanelsOnTouchEnd)
        _panelManager->CloseAll();
    _touchUsed = false;
}

// An unused tap hides the interface. A used one is kept if the controls are on their way back,
// replacing any earlier tap, and is otherwise dropped.
void SkyloomUI::SolarSystemClicked(Vector2 position) {
    if (!_touchUsed)
        _hideInterface = true;
    else if (IsComingBack())
        _pendingTap = position;
}

void SkyloomUI::DeliverPendingTap() {
    const Vector2 position = *std::exchange(_pendingTap, std::nullopt);
    if (_hideInterface || !_controls.Covers(position))
        return;
    // The controls are brought to their full state and laid out before the hit test, so that it
    // finds them where the user will see them. A hit on the scene itself is ignored, as the tap
    // was kept for a control.
    _controls.ShowAtOnce();
    Layout(nullptr);
    if (Control* hit = MouseManager::ControlAt(position); hit && hit != _scene.Get())
        hit->OnClick(position);
}

} // namespace Orvane::Skyloom
