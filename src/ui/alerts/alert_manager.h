/// Shows the app's alerts, one at a time. Each Show function answers false, and never calls back, while another alert
/// is open. A reply closes the alert first, so the callback may show the next one.
#pragma once

#include "ui/alerts/rate.h"

namespace Orvane::Interface {

class PanelManager;

class AlertManager : public Engine::Component {
public:
    /// Gets Alert::BUTTON_OK, BUTTON_CANCEL or BUTTON_BACK.
    using Reply = std::function<void(const std::string& button)>;

    /// Where the alerts go, which should fill the screen; the manager's own object when null.
    Handle<SceneObject> parentNode;
    /// Whose closing panels are places for the rating prompt.
    Handle<PanelManager> panelManager;
    std::string okTemplate = "Prefabs/Interface/Alerts/Ok";
    std::string okCancelTemplate = "Prefabs/Interface/Alerts/OkCancel";
    std::string rateTemplate = "Prefabs/Interface/Alerts/Rate";

    Event<Panel&> OnAlertDidClose;
    /// The places at which no rating prompt was due.
    Event<const std::string&> TryToShow;
    /// Connected where the system has a settings page for the app.
    Event<> OpenSettings;
    /// Set by the app: asks the rating rules about a place, and shows ShowRatePrompt if a rating is due there. It
    /// answers whether the place was taken; without it, every place goes on to TryToShow.
    std::function<bool(const std::string& place)> OfferRatePrompt;
    /// The rating prompt's OK.
    Event<> OnRateAccepted;
    /// A number of stars, 0 when the prompt or the star alert was declined, and whether 1 to 3 stars may lead to a
    /// feedback e-mail.
    Event<int, bool> OnRated;
    /// While it answers true, no place leads to a prompt.
    std::function<bool()> IgnoreAlert;
    /// When set, decides by its identifier whether a server's alert is shown.
    std::function<bool(const std::string&)> ShouldShowServerAlert;

    /// With a Cancel button if `cancelTitle` is given. With `backReport` the back key has a reply of its own.
    bool ShowAlert(std::string_view type, std::string_view title, std::string_view text, std::string_view okTitle,
                   std::optional<std::string_view> cancelTitle, bool backReport, Reply onAlert = {});
    bool ShowAlertOk(std::string_view type, std::string_view title, std::string_view text, Reply onAlert = {});
    bool ShowAlertOkCancel(std::string_view type, std::string_view title, std::string_view text, Reply onAlert = {});
    /// OK leads to the system's settings. Where there are none it is a plain message, with no reply.
    bool ShowSettingsAlert(std::string_view type, std::string_view title, std::string_view text, Reply onAlert = {});
    /// From a template with an Alert, which is destroyed when it has closed. Throws for any other template.
    bool ShowCustomAlert(std::string_view type, std::string_view templatePath, Reply onAlert = {});
    /// The same for an alert that exists; it stays the caller's if it is refused.
    bool ShowAlert(Alert& alert, Reply onAlert = {});
    bool TryShowServerAlertHandler(const std::string& identifier, std::string_view title, std::string_view text,
                                   std::string_view okTitle, std::optional<std::string_view> cancelTitle, Reply who);

    /// Offers the place to the rating prompt, "launch" or the tag of a panel that has closed, and then to TryToShow.
    void ShowServerAlert(const std::string& place);
    /// Asks whether the user would rate the app, with OK and Cancel.
    bool ShowRatePrompt();
    /// The system's own rating dialog, which this platform does not have.
    static void ShowNativeRate() {}
    /// The alert with stars.
    bool ShowRate();
    bool ShowRate(std::string_view title, std::string_view text, std::string_view submitTitle,
                  std::string_view cancelTitle, std::function<void(int)> onSubmit);
    bool ShowRate(std::string_view title, std::string_view text, std::string_view submitTitle,
                  std::string_view cancelTitle, std::function<void(UserActionType)> onSubmit);
    void RateResult() { OnRateAccepted.Raise(); }
    void RateResultWithValue(int stars, bool filtering = true) { OnRated.Raise(stars, filtering); }

    static void OpenAlert(Alert& alert);
    static void CloseAlert(Alert& alert) { alert.Close(); }
    /// From the moment that one is shown.
    bool IsAlertOpened() const;
    /// Closes the alert of that type if it is open, as its OK would, when what it said is out of date.
    void CloseAlert(std::string_view type);
    bool IsAnyOpened() const { return IsAny(&Panel::IsOpened); }
    bool IsAnyAnimating() const { return IsAny(&Panel::IsAnimating); }
    /// Answers whether an open alert took the key; if not, offer it to the panels.
    bool OnBackButtonPressed();

protected:
    void Start() override;

private:
    /// Opens the alert with stars, without callbacks; null when that is refused.
    Rate* OpenRate(std::string_view title, std::string_view text, std::string_view submitTitle,
                   std::string_view cancelTitle);
    /// The standard alerts are loaded when they are first shown.
    Alert& Standard(Handle<Alert>& alert, std::string_view templatePath);
    Alert& LoadAlert(std::string_view templatePath);
    void InitAlert(Alert& alert);
    void OpenForReply(Alert& alert, Reply onAlert);
    bool IsAny(bool (Panel::*test)() const) const;

    Handle<Alert> _ok, _okCancel, _rateView;
    std::vector<Handle<Alert>> _panelList;
};

} // namespace Orvane::Interface
