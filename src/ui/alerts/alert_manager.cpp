/*
 * Loads alerts from templates, opens one at a time and passes its reply to the caller. The OK, OK
 * and Cancel, and star alerts are kept and filled anew for each use, while custom ones are
 * destroyed after closing. InitAlert enters an alert in _panelList, which answers whether one is
 * open and finds the one to close or to send the back key to. Most Show calls end in OpenForReply,
 * which ties the reply to closing; the star alert takes its own callbacks instead.
 */
#include "ui/alerts/alert_manager.h"

#include "core/lifecycle/versions.h"
#include "core/localization/localization.h"
#include "core/utils/scene_utils.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "ui/panels/panel_manager.h"
#include "ui/style/ui_utils.h"
#include "ui/usage_reports.h"

#include <algorithm>

namespace Orvane::Interface {

using Localization::Localize;

void AlertManager::Start() {
    ShowServerAlert("launch");
    if (panelManager)
        panelManager->OnPanelDidClose.Connect(*this, [this](Panel& panel) { ShowServerAlert(panel.NotificationTag); });
}

bool AlertManager::ShowAlert(std::string_view type, std::string_view title, std::string_view text,
                             std::string_view okTitle, std::optional<std::string_view> cancelTitle, bool backReport,
                             Reply onAlert) {
    // Refusing comes before anything is set, since the alert on the screen may be the very one
    // that would be refilled.
    if (IsAlertOpened())
        return false;
    Alert& alert = cancelTitle ? Standard(_okCancel, okCancelTemplate) : Standard(_ok, okTemplate);
    alert.type = type;
    alert.SetTitle(title);
    alert.SetText(text);
    alert.SetOkTitle(okTitle);
    // Does nothing in a template without a Cancel caption.
    alert.SetCancelTitle(cancelTitle.value_or(""));
    alert.ReportBack = backReport;
    OpenForReply(alert, std::move(onAlert));
    return true;
}

bool AlertManager::ShowAlertOk(std::string_view type, std::string_view title, std::string_view text, Reply onAlert) {
    return ShowAlert(type, title, text, Localize("OK"), std::nullopt, false, std::move(onAlert));
}

bool AlertManager::ShowAlertOkCancel(std::string_view type, std::string_view title, std::string_view text,
                                     Reply onAlert) {
    return ShowAlert(type, title, text, Localize("OK"), Localize("Cancel"), false, std::move(onAlert));
}

bool AlertManager::ShowSettingsAlert(std::string_view type, std::string_view title, std::string_view text,
                                     Reply onAlert) {
    // Without a settings page the callback is dropped, so callers must not wait for a reply.
    if (!OpenSettings.HasHandlers())
        return ShowAlertOk(type, title, text);
    return ShowAlertOkCancel(type, title, text, [this, onAlert = std::move(onAlert)](const std::string& button) {
        // The caller hears of the button before the settings open.
        if (onAlert)
            onAlert(button);
        if (button == Alert::BUTTON_OK)
            OpenSettings.Raise();
    });
}

bool AlertManager::ShowCustomAlert(std::string_view type, std::string_view templatePath, Reply onAlert) {
    // Checked before loading, so that a refused call leaves no unused alert in the scene.
    if (IsAlertOpened())
        return false;
    Alert& alert = LoadAlert(templatePath);
    alert.type = type;
    return ShowAlert(alert, std::move(onAlert));
}

bool AlertManager::ShowAlert(Alert& alert, Reply onAlert) {
    if (IsAlertOpened())
        return false;
    // An alert from LoadAlert is already in the list; a second InitAlert would connect its
    // handlers twice and report each closing twice.
    if (std::ranges::find(_panelList, &alert, &Handle<Alert>::Get) == _panelList.end())
        InitAlert(alert);
    // The entry leaves the list before its object is destroyed. Standard alerts do not get this
    // handler and so stay for reuse.
    alert.OnDidClose.Connect(*this, [this](Panel& closed) {
        std::erase_if(_panelList, [&](const Alert* known) { return known == &closed; });
        closed.Object().Destroy();
    });
    OpenForReply(alert, std::move(onAlert));
    return true;
}

bool AlertManager::TryShowServerAlertHandler(const std::string& identifier, std::string_view title,
                                             std::string_view text, std::string_view okTitle,
                                             std::optional<std::string_view> cancelTitle, Reply who) {
    // False means either that the identifier was turned down or that another alert is open.
    return (!ShouldShowServerAlert || ShouldShowServerAlert(identifier)) &&
           ShowAlert("ServerNotification", title, text, okTitle, cancelTitle, false, std::move(who));
}

void AlertManager::ShowServerAlert(const std::string& place) {
    if (IgnoreAlert && IgnoreAlert())
        return;
    if (!OfferRatePrompt || !OfferRatePrompt(place))
        TryToShow.Raise(place);
}

bool AlertManager::ShowRatePrompt() {
    return ShowAlertOkCancel("Rate", Localize("HELP_RATE"), Localize("RATE_MESSAGE"),
                             [this](const std::string& button) {
                                 // Any reply other than OK, the back key's included, counts as
                                 // declined and is reported as 0 stars.
                                 if (button == Alert::BUTTON_OK)
                                     RateResult();
                                 else
                                     RateResultWithValue(0);
                             });
}

bool AlertManager::ShowRate() {
    const std::string text =
        Engine::Strings::ReplaceAll(Localize("RATE_MESSAGE_PATTERN"), "%APP_NAME%", AppIdentifier::PRODUCT_NAME);
    return ShowRate(Localize("HELP_RATE"), text, Localize("SUBMIT"), Localize("NoThanks"),
                    [this](int stars) { RateResultWithValue(stars); });
}

bool AlertManager::ShowRate(std::string_view title, std::string_view text, std::string_view submitTitle,
                            std::string_view cancelTitle, std::function<void(int)> onSubmit) {
    Rate* rate = OpenRate(title, text, submitTitle, cancelTitle);
    // Has to follow OpenRate, which clears both callbacks.
    if (rate)
        rate->OnSubmitWithValue = std::move(onSubmit);
    return rate != nullptr;
}

bool AlertManager::ShowRate(std::string_view title, std::string_view text, std::string_view submitTitle,
                            std::string_view cancelTitle, std::function<void(UserActionType)> onSubmit) {
    Rate* rate = OpenRate(title, text, submitTitle, cancelTitle);
    if (rate)
        rate->OnSubmit = std::move(onSubmit);
    return rate != nullptr;
}

Rate* AlertManager::OpenRate(std::string_view title, std::string_view text, std::string_view submitTitle,
                             std::string_view cancelTitle) {
    if (IsAlertOpened())
        return nullptr;
    auto* rate = dynamic_cast<Rate*>(&Standard(_rateView, rateTemplate));
    // The loaded alert stays in _rateView even when it is of the wrong type, so later calls fail
    // here again without loading the template anew.
    if (!rate) {
        Engine::Log::Error("Can't show rate");
        return nullptr;
    }
    rate->type = "Rate";
    rate->SetTitle(title);
    rate->SetText(text);
    rate->SetCancelTitle(cancelTitle);
    rate->SetOkTitle(submitTitle);
    // The alert is reused, and the two ShowRate overloads each set a different callback. Without
    // clearing, one left from an earlier showing could still be called.
    rate->OnSubmit = nullptr;
    rate->OnSubmitWithValue = nullptr;
    OpenAlert(*rate);
    return rate;
}

Alert& AlertManager::Standard(Handle<Alert>& alert, std::string_view templatePath) {
    if (!alert)
        alert = &LoadAlert(templatePath);
    return *alert;
}

Alert& AlertManager::LoadAlert(std::string_view templatePath) {
    auto& alert = Utils::CreateComponent<Alert>(templatePath);
    InitAlert(alert);
    return alert;
}

void AlertManager::InitAlert(Alert& alert) {
    // Inactive before it gets its parent, so that it does not show until it is opened.
    alert.Object().SetActive(false);
    alert.Object().SetParent(parentNode ? parentNode.Get() : &Object(), Engine::Keep::Local);
    UIUtils::ChangeStyleRecursively(alert.Object());
    // The type is read when the alert closes, so a reused alert reports the type of its latest
    // showing.
    alert.OnWillClose.Connect(
        *this, [&alert](Panel&) { UsageReports::Instance().LogEvent.Raise("Alert", "Close", alert.type, true); });
    alert.OnDidClose.Connect(*this, [this](Panel& closed) { OnAlertDidClose.Raise(closed); });
    _panelList.emplace_back(&alert);
}

void AlertManager::OpenForReply(Alert& alert, Reply onAlert) {
    // The callback may show the same standard alert again, which replaces OnAlert while this
    // function is still running. It survives because CloseAction calls a copy.
    alert.OnAlert = Bind(*this, [&alert, onAlert = std::move(onAlert)](const std::string& button) {
        CloseAlert(alert);
        if (onAlert)
            onAlert(button);
    });
    OpenAlert(alert);
}

void AlertManager::OpenAlert(Alert& alert) {
    UsageReports::Instance().LogEvent.Raise("Alert", "Open", alert.type, true);
    // Colours are applied at each opening, the style only once in InitAlert.
    UIUtils::ColorizeRecursively(alert.Object());
    alert.Open();
}

bool AlertManager::IsAny(bool (Panel::*test)() const) const {
    return std::ranges::any_of(_panelList, [&](const Alert* alert) { return alert && (alert->*test)(); });
}

// Counting alerts that are still opening keeps a second Show call from getting in before the first
// alert is fully open.
bool AlertManager::IsAlertOpened() const {
    return IsAnyOpened() || IsAny(&Panel::IsOpening);
}

void AlertManager::CloseAlert(std::string_view type) {
    // The loop has to end with the first match: closing can erase a custom alert from _panelList,
    // and the callback can add one, either of which would invalidate the iteration.
    for (Alert* alert : _panelList)
        if (alert && alert->type == type && (alert->IsOpened() || alert->IsOpening()))
            return alert->CloseAction(Alert::BUTTON_OK);
}

bool AlertManager::OnBackButtonPressed() {
    // As alerts open one at a time, the first open one found is the one on the screen.
    const auto open = std::ranges::find_if(_panelList, [](const Alert* alert) { return alert && alert->IsOpened(); });
    if (open == _panelList.end())
        return false;
    (*open)->OnBackButtonPressed();
    return true;
}

} // namespace Orvane::Interface
