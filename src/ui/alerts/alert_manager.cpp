#include "ui/alerts/alert_manager.h"

#include "core/localization/localization.h"
#include "core/utils/scene_utils.h"
#include "ui/style/ui_utils.h"
#include "ui/usage_reports.h"

#include <algorithm>

namespace Orvane::Interface {

using Localization::Localize;

bool AlertManager::ShowAlert(std::string_view type, std::string_view title, std::string_view text,
                             std::string_view okTitle, std::optional<std::string_view> cancelTitle, bool backReport,
                             Reply onAlert) {
    if (IsAlertOpened())
        return false;
    Alert& alert = cancelTitle ? Standard(_okCancel, okCancelTemplate) : Standard(_ok, okTemplate);
    alert.type = type;
    alert.SetTitle(title);
    alert.SetText(text);
    alert.SetOkTitle(okTitle);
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

bool AlertManager::ShowCustomAlert(std::string_view type, std::string_view templatePath, Reply onAlert) {
    if (IsAlertOpened())
        return false;
    Alert& alert = LoadAlert(templatePath);
    alert.type = type;
    return ShowAlert(alert, std::move(onAlert));
}

bool AlertManager::ShowAlert(Alert& alert, Reply onAlert) {
    if (IsAlertOpened())
        return false;
    if (std::ranges::find(_panelList, &alert, &Handle<Alert>::Get) == _panelList.end())
        InitAlert(alert);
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
    return (!ShouldShowServerAlert || ShouldShowServerAlert(identifier)) &&
           ShowAlert("ServerNotification", title, text, okTitle, cancelTitle, false, std::move(who));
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
    alert.Object().SetActive(false);
    alert.Object().SetParent(parentNode ? parentNode.Get() : &Object(), Engine::Keep::Local);
    UIUtils::ChangeStyleRecursively(alert.Object());
    alert.OnDidClose.Connect(*this, [this](Panel& closed) { OnAlertDidClose.Raise(closed); });
    _panelList.emplace_back(&alert);
}

void AlertManager::OpenForReply(Alert& alert, Reply onAlert) {
    alert.OnAlert = Bind(*this, [this, &alert, onAlert = std::move(onAlert)](const std::string& button) {
        CloseAlert(alert);
        if (onAlert)
            onAlert(button);
    });
    OpenAlert(alert);
}

void AlertManager::OpenAlert(Alert& alert) {
    UsageReports::Instance().LogEvent.Raise("Alert", "Open", alert.type, true);
    UIUtils::ColorizeRecursively(alert.Object());
    alert.Open();
}

void AlertManager::CloseAlert(Alert& alert) {
    UsageReports::Instance().LogEvent.Raise("Alert", "Close", alert.type, true);
    alert.Close();
}

bool AlertManager::IsAny(bool (Panel::*test)() const) const {
    return std::ranges::any_of(_panelList, [&](const Alert* alert) { return alert && (alert->*test)(); });
}

bool AlertManager::IsAlertOpened() const {
    return IsAnyOpened() || IsAny(&Panel::IsOpening);
}

bool AlertManager::OnBackButtonPressed() {
    const auto open = std::ranges::find_if(_panelList, [](const Alert* alert) { return alert && alert->IsOpened(); });
    if (open == _panelList.end())
        return false;
    (*open)->OnBackButtonPressed();
    return true;
}

} // namespace Orvane::Interface
