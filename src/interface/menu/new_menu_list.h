/// The scrolling list of one menu page. It owns the page's items, and they keep their rows when those leave the view.
#pragma once

#include "interface/menu/list_description.h"
#include "ui/lists/list_control.h"

namespace Orvane::Interface::Menu {

class NewMenuList final : public ListControl {
public:
    /// Builds the rows. The controller must outlive the list.
    void Init(ListDescription page, IMenuController& controller);
    void Open() const;
    void Close() const;

    IMenuItem& GetMenuItem(int section, int index) const { return *_sections[section].Items[index]; }
    bool IsSectionVisible(int section) const;
    /// In points: what the rows need, and what that leaves of the window.
    float Height();
    float SpaceLeft();
    bool FitsInHeight() { return SpaceLeft() >= 0; }
    void UpdateScrollability();

    int SectionCount() override { return int(_sections.size()); }
    int ItemCount(int section) override { return int(_sections[section].Items.size()); }
    Control* CreateHeader(int section) override;
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control& /*control*/, int /*section*/, int /*index*/) override { return false; }
    float GetHeaderSpace(int section) override;
    float GetItemSpace(int section, int index) override;

private:
    void Update() override;
    void OnLayout() override;
    /// The item, told what the controller says of it now.
    IMenuItem& Refreshed(int section, int index) const;
    void ForEachItem(void (IMenuItem::*action)()) const;

    IMenuController* _controller = nullptr;
    ListDescription _sections;
    /// What the rows were measured for.
    Vector2 _measuredSize;
};

} // namespace Orvane::Interface::Menu
