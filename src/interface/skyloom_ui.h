/// The root of the main scene's interface. It owns the controls over the scene (among them the time machine, which it
/// joins to the scene's clock), the panels and the alerts, and decides which of them show and which of them a touch or
/// the back key is meant for.
#pragma once

#include "interface/basic_controls.h"
#include "interface/bookmarks/bookmark_provider.h"
#include "interface/menu/menu_controller.h"
#include "interface/time_machine/time_manager.h"
#include "interface/view_sharing.h"
#include "movies/catalogue/movie_provider.h"
#include "movies/spacecraft/scene_provider.h"
#include "online/ads/interstitials_controller.h"
#include "scene/core/solar_system.h"
#include "ui/panels/panel_manager.h"
#include "views/search/search_provider.h"

namespace Orvane::Skyloom {

class SkyloomUI final : public Interface::Control, public ISceneInterface {
public:
    static void RegisterTemplates();
    /// Adds the interface to the scene that is being built, over the solar system that the builder made before it, and
    /// answers it: the builder hands it to whoever it wires to it.
    static SkyloomUI& Build(SolarSystem& scene);

    Interface::PanelManager& Panels() const { return *_panelManager; }
    Interface::AlertManager& Alerts() const { return *_alertManager; }
    TimeManager& Clock() const { return *_timeManager; }
    ViewSharing& Sharer() const { return *_sharing; }
    const BookmarkProvider& Bookmarks() const { return _bookmarkProvider; }
    /// The solar system that it was built over, while it is live; null once it is disabled or gone.
    SolarSystem* Solar() const { return _scene && _scene->IsLive() ? _scene.Get() : nullptr; }

    /// Interstitials are built but switched off: no ad network serves this app, so these answer false and the
    /// controller is made inert.
    static bool AdSupported() { return false; }
    static bool NeedAds() { return false; }
    /// Null before creation and after destruction.
    const Service::InterstitialsController* Ads() const { return _ads.get(); }
    /// Replaces the advert controller.
    void CreateAds();
    void DestroyAds();
    void ShowAdsIfNeeded(std::string_view sender);
    /// `sender` says which part of the app asked, for analytics.
    void ShowAds(std::string_view sender);
    void TryToShowInterstitial();

    /// Runs the action, which may be empty, as soon as no panel is open.
    void CloseAllPanelsAndPerformAction(std::function<void()> action);

    void PrepareUI() override;
    void OnOrientationChanged() override;
    void ReloadInterface() override;
    void UpdateDynamicLabel(const std::string& title) override { _controls.dynamicLabel->SetCaption(title); }
    void ShowInfoPanel() override;
    Engine::Rect InfoFreeArea() override;
    void ShowInfoOnArrival(Planet& page) override;
    /// Whether something the user asked for is still to come: a tap made as a panel closed, or the info view that a
    /// flight opens when it arrives.
    bool HasDeferredAction() const { return _pendingTap || _infoOnArrival; }
    bool IsComingBack() const override;
    void SolarSystemTouchBegin() override;
    void SolarSystemTouchEnd() override;
    void SolarSystemClicked(Engine::Vector2 position) override;
    bool ShowStoreIfNeeded(const std::string& packId) override;
    void Show3dScene(const std::string& sceneName) override;

private:
    /// Where the controls and open panels cover the scene, in pixels from the screen's bottom-left corner.
    /// Valid until the next call.
    std::span<const Engine::Rect> CoveredScreen();
    /// Before the scene and the clock, which need the saved state and the controls.
    int Priority() const override { return -10; }
    void OnCreate() override;
    /// The bodies go with the scene, so the info panel forgets its object.
    void OnDestroy() override;
    void Update() override;
    /// After everything has moved, so that the picture is never a frame behind.
    void LateUpdate() override { Layout(nullptr); }
    void OnFocus(bool focused) override;

    bool IsBusy() const { return _panelManager->IsAnyOpened() || _panelManager->IsAnyAnimating(); }
    /// Every panel that is still on screen is on its way out.
    bool IsOnlyClosing() const;
    /// Hands a tap made while the panels closed to the control that is now under it.
    void DeliverPendingTap();
    void ConnectControls();
    void FillSearchIndex();
    /// Only the movies whose scenes exist, so that no row leads nowhere.
    void AddMoviesToSearchView(SearchProvider& index) const;
    void AddScenesToSearchView(SearchProvider& index) const;
    void OnMainMenuButtonClick();
    /// Flies back to the selected body.
    void OnTargetClick();
    /// A satellite that a bookmark put on an orbit of the past needs its live one, and that orbit's dates, in the
    /// present.
    void ReturnToLiveOrbits();
    void LeaveInfoView();
    /// Whether the scene is in a steady view mode with no flight pending: the info view may open.
    bool CanOpenInfo() const;
    void OnSearchButtonClick();
    void OnInfoClick();
    /// The flight to the info view, and the panel at its end.
    void OpenInfo(Planet& page);
    void OpenInfoOnArrival();
    void OnBackButtonPressed();
    void HandleDisplayModeChanged() const;
    void HandlePanelDidClosed(Interface::Panel& panel);
    void RefreshColors() const;

    Engine::Handle<SolarSystem> _scene;
    Engine::Handle<Interface::Control> _safeZoneControl;
    Engine::Handle<Interface::PanelManager> _panelManager;
    Engine::Handle<Interface::AlertManager> _alertManager;
    Engine::Handle<TimeManager> _timeManager;
    Engine::Handle<ViewSharing> _sharing;
    BasicControls _controls;
    BookmarkProvider _bookmarkProvider;
    Movies::MovieProvider _movieProvider;
    Spacecraft::SceneProvider _sceneProvider;
    std::optional<MenuController> _menu;
    std::unique_ptr<Service::InterstitialsController> _ads;

    /// By a tap on empty space.
    bool _hideInterface = false;
    /// The touch on the scene was spent on bringing the interface back.
    bool _touchUsed = false;
    bool _shouldClosePanelsOnTouchEnd = true;
    std::function<void()> _actionAfterPanelClosed;
    /// Pixels from the bottom left of a tap made while the panels were closing.
    std::optional<Engine::Vector2> _pendingTap;
    /// The back key was pressed while the camera flew to the info view, which it then leaves on arrival.
    bool _leaveInfoOnArrival = false;
    /// A page to open once the camera has come to the body that was selected for it.
    Engine::Handle<Planet> _infoOnArrival, _infoArrivalBody;
    /// What CoveredScreen answers, kept from frame to frame.
    std::vector<Engine::Rect> _covered;
};

} // namespace Orvane::Skyloom
