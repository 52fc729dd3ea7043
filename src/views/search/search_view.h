/// The search panel. Its first page has the text field above a list of one tab's entries, which the results replace as
/// soon as something is typed. The second page slides in with a planet's moons, the comets or the dwarf planets.
#pragma once

#include "ui/panels/panel.h"
#include "views/search/search_list.h"

namespace Orvane::Interface {
class EditText;
class SpriteText;
class TabControl;
} // namespace Orvane::Interface

namespace Orvane::Skyloom {

class SearchView final : public Interface::Panel {
public:
    /// After "Prefabs/Interface/".
    static constexpr const char* TEMPLATE = "Search/SearchView";
    static void RegisterTemplates();

    SearchProvider& Provider() { return _searchProvider; }
    /// From 0, the first page, to 1, the group's.
    float Shift() const { return _shift; }

    /// Back to the first page, or out of the panel.
    void OnBackButtonPressed() override;

private:
    static void Build(Engine::SceneObject& root);

    void OnCreate() override;
    void Update() override;
    void WillOpen() override;
    void WillClose() override;

    void ScrollToStart() const;
    void ShowTabBar(bool show) const;
    void OnSearchTab();
    void OnSearchTextChanged(const std::string& text);
    void OpenGroup(int row);
    void CloseChild();
    void SlideTo(float shift);
    void SetShift(float shift);
    void OnShiftFinish() const;

    SearchProvider _searchProvider;
    MathLib::AnimatedFloat _shiftAnimation;
    float _shift = 0;
    /// Which page is shown, or on its way.
    bool _showsGroup = false;

    Engine::Handle<Control> _commonPage, _childPage, _tabBar, _nothingFound;
    Engine::Handle<SearchList> _commonList, _childList;
    Engine::Handle<Interface::EditText> _editText;
    Engine::Handle<Interface::TabControl> _searchTab;
    Engine::Handle<Interface::SpriteText> _navigationTitle;
};

} // namespace Orvane::Skyloom
