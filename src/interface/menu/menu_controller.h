/// The settings and actions behind the app's menu. The main interface owns it; the panel is made when first asked for.
#pragma once

#include "engine/base/handle.h"
#include "interface/menu/i_menu_controller.h"

#include <map>

namespace Orvane::Interface {
class AlertManager;
class PanelManager;
namespace Menu {
class NewMenuView;
}
} // namespace Orvane::Interface

namespace Orvane::Skyloom {

class MenuController final : public Interface::Menu::IMenuController {
public:
    /// Among the streaming assets.
    static constexpr const char* MENU_PATH = "menu.json";

    /// What the menu needs of the interface and the scene.
    struct Links {
        Interface::PanelManager& panels;
        Interface::AlertManager& alerts;
        std::function<void()> TryToToggleViewMode;
        std::function<void()> DirectShare;
    };

    explicit MenuController(Links links);

    Interface::Menu::NewMenuView& MenuView();

    /// Feedback and rating are offered only when they have somewhere to go.
    bool IsItemVisible(std::string_view name) const override;
    void PlayClick() override;
    void PerformAction(std::string_view name, const std::string& parameter) override;

    bool GetBoolean(std::string_view name) const override;
    void SetBoolean(std::string_view name, bool value) override;
    std::string GetString(std::string_view name) const override;
    void SetString(std::string_view name, const std::string& value) override;
    float GetFloat(std::string_view name) const override;
    void SetFloat(std::string_view name, float value) override;

private:
    template <class T>
    struct MenuParameter {
        std::function<T()> Getter;
        std::function<void(const T&)> Setter;
    };
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    void AddSwitch(const std::string& name, std::function<bool()> get, std::function<void(bool)> set);
    /// `set` runs only for a new value; `setting` names the parameter in the usage reports.
    void AddChoice(const std::string& name, const std::string& setting, const std::function<std::string()>& get,
                   std::function<void(const std::string&)> set);
    void AddActions();
    void CreateMenu();

    Links _links;
    Table<MenuParameter<bool>> _boolParameters;
    Table<MenuParameter<std::string>> _stringParameters;
    Table<MenuParameter<float>> _floatParameters;
    Table<std::function<void(const std::string&)>> _menuActions;
    Engine::Handle<Interface::Menu::NewMenuView> _menuView;
};

} // namespace Orvane::Skyloom
