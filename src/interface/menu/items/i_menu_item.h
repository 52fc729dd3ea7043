/// One row of a menu page. It makes its control once, and keeps it while the list shows and hides it.
#pragma once

#include "interface/menu/i_menu_controller.h"
#include "ui/control.h"

namespace Orvane::Interface::Menu {

class IMenuItem : public Engine::Tracked {
public:
    /// As a height, asks for whatever room the other rows leave.
    static constexpr float REMAINING_SPACE = -1;

    virtual ~IMenuItem() = default;

    /// Builds the row, inactive, under the list. Both must outlive the item.
    void Init(IMenuController& controller, Control& list);
    /// Its page opens, and closes.
    virtual void Open() {}
    virtual void Close() {}
    /// Once a frame while its page is shown.
    virtual void Update() {}

    virtual Control& GetControl() { return *_control; }
    /// In points; 0 while it is invisible.
    float Space() { return _isVisible ? Height() : 0; }
    /// By which the controller knows the row.
    const std::string& Name() const { return _name; }

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled) { _isEnabled = enabled; }
    bool IsVisible() const { return _isVisible; }
    virtual void SetIsVisible(bool visible) { _isVisible = visible; }

protected:
    explicit IMenuItem(std::string name) : _name(std::move(name)) {}

    /// Answers the row's control, a child of the list.
    virtual Control& Build() = 0;
    virtual float Height() { return _controller->DefaultItemHeight(); }

    IMenuController& Controller() const { return *_controller; }
    const Control* List() const { return _list; }
    /// In points.
    float ListWidth() const;

private:
    std::string _name;
    IMenuController* _controller = nullptr;
    Handle<Control> _list, _control;
    bool _isEnabled = true;
    bool _isVisible = true;
};

} // namespace Orvane::Interface::Menu
