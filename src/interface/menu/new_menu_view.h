/// The menu's panel. It shows one page at a time and keeps those that the user came through on a stack, which
/// survives its closing. A page is built when it is first opened.
#pragma once

#include "interface/menu/json_menu_description.h"
#include "interface/menu/new_menu_tab.h"
#include "ui/panels/panel.h"

#include <map>

namespace Orvane::Interface::Menu {

class NewMenuView final : public Panel {
public:
    /// After "Prefabs/Interface/".
    static constexpr const char* TEMPLATE = "Menu/MenuView";
    static constexpr std::string_view ROOT_PAGE = "MENU";

    /// Opens the root page. The controller must outlive the panel.
    void Init(IMenuController& controller, JsonMenuDescription description);

    /// Slides a page in; its title is its translated name unless another key is given. A page that is unknown or
    /// cannot be built is logged, and the present one stays.
    void OpenItem(const std::string& itemName, std::string_view title = {}, bool immediately = false,
                  bool createDefaultBar = true);
    /// Makes a page around any content, for OpenItem to show.
    NewMenuTab& AddChild(const std::string& name, Control& content, NavigationBar* titleBar, bool createDefaultBar);
    /// Back one page, or out of the panel.
    void OnBackButton();
    void OnBackButtonPressed() override { OnBackButton(); }

    /// Null before the first page has opened.
    NewMenuTab* CurrentTab() const { return _stack.empty() ? nullptr : _stack.back().Get(); }
    void ResetContent() const;
    void ScrollToRow(int row) const;

private:
    void Update() override;
    void WillOpen() override;
    void DidClose() override;

    NewMenuTab* FindOrBuildPage(const std::string& name, bool createDefaultBar);
    Control& CreateList(const std::string& name);
    /// `direction` is -1 for a page that comes in from the right, 1 for one from the left.
    void Slide(NewMenuTab* leaving, NewMenuTab& entering, float direction, bool immediately);
    void Shift(float progress) const;
    void EndSlide();

    IMenuController* _controller = nullptr;
    std::optional<JsonMenuDescription> _description;
    std::map<std::string, Handle<NewMenuTab>, std::less<>> _tabs;
    std::vector<Handle<NewMenuTab>> _stack;

    Handle<NewMenuTab> _leaving;
    float _direction = 0;
    MathLib::AnimatedFloat _slide;
};

} // namespace Orvane::Interface::Menu
