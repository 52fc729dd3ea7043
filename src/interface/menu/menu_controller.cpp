/*
 * Connects the menu's rows to the app's state through tables keyed by name. The constructor fills
 * them with getters, setters and actions as closures; the interface calls then look a name up and
 * run what is stored there. Setters made by AddSwitch and AddChoice report the change before they
 * apply it, and SetBoolean and SetString save the states afterwards. The panel is built by the
 * first call to MenuView, which may come from an action such as "OpenItem".
 */
#include "interface/menu/menu_controller.h"

#include "core/device/device.h"
#include "core/lifecycle/versions.h"
#include "core/sound/audio.h"
#include "core/state/states.h"
#include "engine/base/strings.h"
#include "engine/host/host.h"
#include "engine/resources/resources.h"
#include "interface/menu/items/tab_items.h"
#include "interface/menu/menu_utils.h"
#include "interface/menu/new_menu_view.h"
#include "online/apps/market.h"
#include "platform/analytics/analytics.h"
#include "platform/open_url_manager.h"
#include "platform/sharing/sharing.h"
#include "ui/alerts/alert_manager.h"
#include "ui/panels/panel_manager.h"

using namespace Orvane::Interface::Menu;
using Orvane::Metrics::Analytics;
using Orvane::States::DisplayMode;

namespace Orvane::Skyloom {
namespace {

// The tables compare with std::less<>, so a string_view is looked up without building a string. An
// unknown name throws std::logic_error, which makes a misspelt name in the menu's data show at its
// first use.
template <class Table>
const auto& Find(const Table& table, std::string_view name, std::string_view kind = "parameter") {
    const auto found = table.find(name);
    if (found == table.end())
        throw std::logic_error(fmt::format("Invalid menu {}: {}", kind, name));
    return found->second;
}

int ToInteger(const std::string& text) {
    if (const auto number = Engine::Strings::Parse<int>(text))
        return *number;
    throw std::invalid_argument("The menu parameter is not a whole number: " + text);
}

// Logs twice: once that the setting was touched, once with its new value. Turning "Sound" off
// gives ("Menu", "Settings", "Sound") and then ("Settings", "Sound", "False").
void ReportSetting(std::string_view setting, std::string_view value) {
    Analytics::LogEvent("Menu", "Settings", setting);
    Analytics::LogEvent("Settings", setting, value);
}

// The returned words must equal the tab names that RegisterMenuTemplates gives to
// "Settings/ViewModeItem".
std::string GetViewMode() {
    return States::IsOrreryMode() ? "Orrery" : "Proportional";
}

std::string GetDisplayMode() {
    const DisplayMode mode = States::GetDisplayMode();
    return mode == DisplayMode::Plain ? "Plain" : mode == DisplayMode::Anaglyph ? "Anaglyph" : "3DTV";
}

// The inverse of GetDisplayMode for its three words; any other text selects Plain.
void SetDisplayMode(const std::string& mode) {
    States::SetDisplayMode(mode == "3DTV"       ? DisplayMode::StereoTV
                           : mode == "Anaglyph" ? DisplayMode::Anaglyph
                                                : DisplayMode::Plain);
}

// "Device" stands for neither tab of the row, which offers just "Mirroring" and "TwoDisplays".
std::string GetExternalScreenMode() {
    const ScreenStatus status = States::GetScreenStatus();
    return status == ScreenStatus::Device ? "Device" : status == ScreenStatus::Mirroring ? "Mirroring" : "TwoDisplays";
}

std::string SupportAddress() {
    return Engine::Host::Current().settings.Text("supportEmail");
}

// Installed as CustomCreator, so MenuUtils::CreateItem asks it before trying the standard types.
// Null means "not mine" and lets that search go on.
std::unique_ptr<IMenuItem> CreateCustomMenuItem(std::string_view type, const MenuUtils::Json& /*row*/) {
    if (type == "ViewModeItem")
        return std::make_unique<ViewModeItem>();
    if (type == "DisplayModeItem")
        return std::make_unique<DisplayModeItem>();
    if (type == "ExternalScreenItem")
        return std::make_unique<ExternalScreenItem>();
    return nullptr;
}

} // namespace

// Several closures stored here and in AddActions capture `this`, so the controller must stay at
// one address for as long as they can be called.
MenuController::MenuController(Links links) : _links(std::move(links)) {
    AddSwitch("Sound", States::IsSounds, States::SetIsSounds);
    AddSwitch("Music", States::IsMusic, States::SetIsMusic);
    AddSwitch("Orrery", States::IsOrreryMode, [this](bool) { _links.TryToToggleViewMode(); });
    AddSwitch("Anaglyph", States::IsAnaglyphDisplayMode,
              [](bool on) { States::SetDisplayMode(on ? DisplayMode::Anaglyph : DisplayMode::Plain); });
    // The link can only toggle. That is enough here, because AddChoice drops a value equal to the
    // current one, so the call comes only when the mode has to change.
    AddChoice("ViewModeItem", "ViewMode", GetViewMode, [this](const std::string&) { _links.TryToToggleViewMode(); });
    AddChoice("DisplayModeItem", "DisplayMode", GetDisplayMode, SetDisplayMode);
    AddChoice("ExternalScreenItem", "ExternalScreenMode", GetExternalScreenMode,
              [](const std::string& mode) { States::SetIsMirroring(mode == "Mirroring"); });
    AddActions();
}

NewMenuView& MenuController::MenuView() {
    if (!_menuView)
        CreateMenu();
    return *_menuView;
}

// The list asks this for section headers as well as for rows, so both kinds of name arrive here.
// Names without a rule are visible.
bool MenuController::IsItemVisible(std::string_view name) const {
    if (name == "SEND_FEEDBACK")
        return !SupportAddress().empty();
    if (name == "RATE_APP")
        return !Engine::Host::Current().settings.Text("storeHost").empty();
    return true;
}

void MenuController::PlayClick() {
    Audio::PlayClick();
}

void MenuController::PerformAction(std::string_view name, const std::string& parameter) {
    Find(_menuActions, name, "action")(parameter);
}

bool MenuController::GetBoolean(std::string_view name) const {
    return Find(_boolParameters, name).Getter();
}

void MenuController::SetBoolean(std::string_view name, bool value) {
    // The setter runs first, so that the save includes the new value. An unknown name throws in
    // Find, and then nothing is saved.
    Find(_boolParameters, name).Setter(value);
    States::Save();
}

std::string MenuController::GetString(std::string_view name) const {
    return Find(_stringParameters, name).Getter();
}

void MenuController::SetString(std::string_view name, const std::string& value) {
    Find(_stringParameters, name).Setter(value);
    States::Save();
}

float MenuController::GetFloat(std::string_view name) const {
    return Find(_floatParameters, name).Getter();
}

void MenuController::SetFloat(std::string_view name, float value) {
    Find(_floatParameters, name).Setter(value);
}

// `name` is copied into the setter because the closure outlives this call; it is both the table
// key and the word used in the reports.
void MenuController::AddSwitch(const std::string& name, std::function<bool()> get, std::function<void(bool)> set) {
    _boolParameters[name] = {std::move(get), [name, set = std::move(set)](bool value) {
                                 ReportSetting(name, value ? "True" : "False");
                                 set(value);
                             }};
}

void MenuController::AddChoice(const std::string& name, const std::string& setting,
                               const std::function<std::string()>& get, std::function<void(const std::string&)> set) {
    // The setter keeps its own copy of `get` to compare with the state at the time of the call.
    // With "Plain" current, choosing "Plain" again neither reports nor sets anything.
    _stringParameters[name] = {get, [setting, get, set = std::move(set)](const std::string& value) {
                                   if (value == get())
                                       return;
                                   ReportSetting(setting, value);
                                   set(value);
                               }};
}

// Every action has the same signature, so those that need no parameter ignore it. `report`
// captures nothing and is copied into the closures, which is why they may run after this method
// returns.
void MenuController::AddActions() {
    using Service::Market::OpenMarket;
    const auto report = [](std::string_view action, std::string_view label = {}) {
        Analytics::LogEvent("Menu", action, label);
    };

    _menuActions["OpenItem"] = [=, this](const std::string& page) {
        report("OpenItem", page.empty() ? "null" : page);
        MenuView().OpenItem(page);
    };
    _menuActions["OpenUrl"] = [=](const std::string& url) {
        report("OpenURL", url);
        OpenURLManager::OpenURL(url);
    };
    // `app` is the name that an "appItem" row passes on as its parameter, or the parameter written
    // in a plain row.
    _menuActions["OpenMarket"] = [=](const std::string& app) {
        report("OpenMarket", app);
        OpenMarket(app, AppIdentifier::ApplicationIdentifier(), "menu");
    };
    _menuActions["Share"] = [=, this](const std::string&) {
        report("Share");
        _links.DirectShare();
    };
    _menuActions["Rate"] = [=](const std::string&) {
        report("Rate");
        OpenMarket(Versions::BundleId());
    };
    // The number of stars arrives as text, such as "4", and ToInteger throws if it does not parse.
    _menuActions["RateWithValue"] = [=, this](const std::string& stars) {
        report("RateWithValue", stars.empty() ? "null" : stars);
        _links.alerts.RateResultWithValue(ToInteger(stars));
    };
    _menuActions["ScrollToRow"] = [this](const std::string& row) { MenuView().ScrollToRow(ToInteger(row)); };
    _menuActions["SendFeedback"] = [=](const std::string&) {
        report("Feedback");
        Sharing::Instance().ShareEmail(Device::GetDeviceDescription(), {}, "Support", SupportAddress());
    };
}

void MenuController::CreateMenu() {
    // The options must be in place before Init, which builds the root page at once and needs the
    // custom creator and the string table for it.
    MenuUtils::Configuration() = {.CustomCreator = CreateCustomMenuItem, .LocalizationTag = "menu"};
    _menuView = _links.panels.GetPanel<NewMenuView>(true);
    // `_menuView` is already set here, so a call to MenuView during Init returns this panel and
    // does not start a second one. A menu file that cannot be loaded is passed on as an empty
    // text.
    _menuView->Init(*this, JsonMenuDescription(Engine::StreamingAssets::LoadText(MENU_PATH).value_or("")));
}

} // namespace Orvane::Skyloom
