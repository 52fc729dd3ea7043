/// One page of the menu: a title bar, which may hold a search field, above some content, nearly always a list.
#pragma once

#include "ui/controls/navigation_bar.h"

namespace Orvane::Interface::Menu {

class NewMenuTab final : public Control {
public:
    /// The layer of the title bars, which the panel clips apart from its lists.
    static constexpr std::string_view BAR_LAYER = "List2";

    /// Adopts both. Without a bar the content fills the page, unless the standard bar is asked for.
    void Init(Control& content, NavigationBar* bar, bool createDefaultBar);

    void SetTitle(std::string_view title) const;
    /// Points to the right.
    void SetShift(float shift);
    /// Without an action the back button is hidden.
    void SetBackAction(const std::function<void()>& action);
    void SetEditTextVisibility(bool isVisible) const;

    void Open() const;
    void Close() const;
    void ResetContent() const;
    void ScrollToRow(int row) const;

private:
    template <class T>
    T* InBar(std::string_view name) const {
        return _bar ? _bar->GetChildRecursively<T>(name) : nullptr;
    }
    template <class T>
    T* ContentAs() const {
        return dynamic_cast<T*>(_content.Get());
    }

    Handle<NavigationBar> _bar;
    Handle<Control> _content;
};

} // namespace Orvane::Interface::Menu
