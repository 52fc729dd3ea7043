/// Counts down before an interstitial and shows it if the user presses its button; when the count runs out the panel
/// closes with no advert. The back key does not close it. The countdown length comes from the remote configuration.
#pragma once

#include "online/ads/interstitials_controller.h"
#include "ui/controls/button.h"
#include "ui/panels/panel.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class AdsPanel : public Panel {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Interface/Ads/AdsPanel";
    /// Seconds: until the configuration gives a length, and the most it may give.
    static constexpr float DEFAULT_SHOW_TIME = 30, MAX_SHOW_TIME = 60;

    static void RegisterTemplates();
    /// Seconds, for every later opening.
    static float ShowTime();
    static void SetShowTime(float seconds);
    /// The caption while counting down, with the seconds rounded half to even.
    static std::string CountdownText(float secondsLeft);

    /// The template sets these.
    Handle<SpriteText> caption;
    Handle<Button> showAdButton;

    /// Whoever opens the panel sets these. The controller must outlive the panel.
    std::string adId, adUnit;
    Service::InterstitialsController* interstitialsController = nullptr;
    /// Once the panel has closed.
    std::function<void()> DontShowAds;

    float TimeRemaining() const { return timeRemaining; }
    bool IsPressed() const { return isPressed; }

    void UpdateRemoteConfigParameters();
    void OnShowAdButtonPressed(Button& button);
    /// Only the countdown or a closed advert closes it.
    void OnBackButtonPressed() override {}

protected:
    void Update() override;
    void WillOpen() override;
    void DidClose() override;
    void OnDestroy() override;

private:
    void Init();
    void AdClosed();

    // NOLINTBEGIN(readability-identifier-naming): the countdown's own names for its state
    float timeRemaining = 0;
    bool isPressed = false;
    bool isInit = false;
    // NOLINTEND(readability-identifier-naming)
    Engine::Connection _adClosed;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeAdsPanelParts();

} // namespace Orvane::Interface
