/*
 * Runs a timed panel that has two ways to end. Opening it sets the time left from a length shared
 * between panels, and Update counts down and closes the panel at zero. Pressing the button stops
 * the count, starts the interstitial and leaves the closing to the controller's OnAdClosed. Init
 * runs once, at the first opening, so the handlers are not connected again when the panel is
 * reopened.
 */
#include "interface/ads_panel.h"

#include "core/localization/localization.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "online/remote_config.h"
#include "platform/analytics/analytics.h"
#include "ui/builder.h"

#include <cmath>

namespace Orvane::Interface {
namespace {

using Metrics::Analytics;

// Held by the application and not by a panel, so a length taken from the configuration also holds
// for panels made later.
struct AdsPanelTiming {
    float showTime = AdsPanel::DEFAULT_SHOW_TIME;
};

/// Seconds as whole text, halves to the even number.
std::string WholeSeconds(float seconds) {
    return fmt::format("{}", std::int64_t(std::nearbyint(seconds)));
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // The search goes on behind the inserted text, so a replacement that contains the token is not
    // replaced again. The token must not be empty, or the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

void BuildAdsPanel(SceneObject& root) {
    constexpr float WIDTH = 352, PADDING = 24, CAPTION_HEIGHT = 48;
    // Inside the padding this leaves 48 for the caption and two touch sizes for the gap and the
    // button.
    constexpr float HEIGHT = 2 * PADDING + CAPTION_HEIGHT + 2 * TOUCH_SIZE;
    const Node panel = Attach<AdsPanel>(root).Fill().OnLayer("Alert");
    AddFill(panel, "Blocker", "Scrim");
    const Node box = Add(panel, "Box").Size(WIDTH, HEIGHT);
    AddShadow(box);
    AddBox(box, "background", "Raised", 16);
    AddFrame(box, "outline", 16);
    const Node content = Add(box, "Content").Fill(PADDING);
    panel->caption = AddLabel(content, "Caption", "", "FontBody", "TextBody")
                         .FillX()
                         .Top(0)
                         .Height(CAPTION_HEIGHT)
                         .Centered()
                         .LineHeight(1.45f)
                         .Wrapped()
                         .ShrinksTo(12);
    // The top is only a starting value: Update moves the button below the caption.
    panel->showAdButton = AddTextButton(content, "ShowAdButton", "%%SHOW_AD%%", ButtonLook::Filled).CenterX().Top(0);
}

} // namespace

void AdsPanel::RegisterTemplates() {
    Engine::Scene::RegisterTemplate(TEMPLATE, BuildAdsPanel);
}

float AdsPanel::ShowTime() {
    return Engine::Application::Service<AdsPanelTiming>().showTime;
}

void AdsPanel::SetShowTime(float seconds) {
    Engine::Application::Service<AdsPanelTiming>().showTime = seconds;
}

std::string AdsPanel::CountdownText(float secondsLeft) {
    return ReplaceAll(Localization::Localize("SHOW_AD_TIMEOUT"), "%S", WholeSeconds(secondsLeft));
}

void AdsPanel::Init() {
    Engine::Log::Info("AdsPanel.Start");
    if (showAdButton) {
        showAdButton->OnButtonClick.Connect(*this, [this](Button& button) { OnShowAdButtonPressed(button); });
        // The button is made 40 units wider than its text, whose length depends on the language.
        if (const SpriteText* text = showAdButton->GetChildRecursively<SpriteText>("Text"))
            showAdButton->DesignSize.x = text->GetTextSizeSimple(text->Text()).x + 40;
    }
    Service::RemoteConfig::Instance()->OnFetchComplete.Connect(*this, [this] { UpdateRemoteConfigParameters(); });
    UpdateRemoteConfigParameters();
    isInit = true;
}

void AdsPanel::UpdateRemoteConfigParameters() {
    Engine::Log::Info("AdsPanel.UpdateParameters");
    // Zero or less leaves the present length as it was; 45 is taken as it is, and 90 becomes 60.
    const int seconds = Service::RemoteConfig::Instance()->GetValue<int>("ads_panel_show_time");
    // The panel cannot be closed by hand, so the server may not keep it up for long.
    if (seconds > 0)
        SetShowTime(std::min(float(seconds), MAX_SHOW_TIME));
}

void AdsPanel::WillOpen() {
    Engine::Log::Info("AdsPanel.WillOpen");
    Panel::WillOpen();
    if (!isInit)
        Init();
    isPressed = false;
    timeRemaining = ShowTime();
    if (showAdButton)
        showAdButton->SetActive(true);
}

void AdsPanel::Update() {
    Panel::Update();
    // A press freezes the count, so the panel cannot time out while the advert is opening or on
    // screen.
    if (timeRemaining > 0 && !isPressed) {
        timeRemaining -= Engine::Time::DeltaTime();
        if (caption)
            caption->SetText(CountdownText(timeRemaining));
        if (timeRemaining <= 0) {
            timeRemaining = 0;
            Close();
            Analytics::LogEvent("AdsPanel", "Close", "Auto");
        }
    }
    // The offset is the caption's height plus one button height, which leaves a gap as high as the
    // button between them.
    if (showAdButton && caption)
        showAdButton->BorderMax.y = caption->DesignSize.y + showAdButton->DesignSize.y;
}

void AdsPanel::OnShowAdButtonPressed(Button&) {
    // Without a controller the press is ignored and the countdown goes on.
    if (!interstitialsController)
        return;
    isPressed = true;
    // Connected before the advert is asked for, so that a close signalled during that call is not
    // missed.
    _adClosed = interstitialsController->OnAdClosed.Connect([this] { AdClosed(); });
    Engine::Log::Info("AdsPanel: ad unit {} passed", adUnit);
    interstitialsController->ShowInterstitialForced(adId, adUnit, true);
    if (showAdButton)
        showAdButton->SetActive(false);
    if (caption)
        caption->SetText(Localization::Localize("AD_OPENING"));
    Analytics::LogEvent("AdsPanel", "ShowAd", WholeSeconds(timeRemaining));
}

void AdsPanel::AdClosed() {
    // Otherwise a later advert of the same controller would close this panel again.
    _adClosed.Disconnect();
    Close();
}

void AdsPanel::DidClose() {
    // Called without regard to isPressed, so also after an advert has been shown.
    if (DontShowAds)
        DontShowAds();
    Panel::DidClose();
}

void AdsPanel::OnDestroy() {
    // Cleared before the base class is torn down, so a close during that step no longer calls the
    // opener.
    DontShowAds = nullptr;
    _adClosed.Disconnect();
    Panel::OnDestroy();
}

void MakeAdsPanelParts() {
    Engine::Application::Make<AdsPanelTiming>();
}

} // namespace Orvane::Interface
