/*
 * Builds the panel, its tab and sort buttons and the row icon in code, and registers each builder
 * under a template path. BuildView makes the clipping panel first, then two like pages that share
 * it, then the sort view and the tab bar. Many of the names given to nodes are looked up elsewhere
 * as strings, so renaming one here breaks that link without a compile error.
 */
#include "engine/scene/scene.h"
#include "ui/builder.h"
#include "ui/search/search_view.h"
#include "ui/sprites/simple_wait_wheel.h"

namespace Orvane::Interface {
namespace {

/// The design width of the bars, whose buttons stretch from it to the panel's.
constexpr float WIDTH = 320;
/// Lists measure their top border from here, which leaves the bar above them.
constexpr float LIST_ORIGIN = BAR_HEIGHT - 32;
// Used both to register the template and to request it, so the two paths cannot drift apart.
constexpr const char* SORT_BUTTON = "Prefabs/Interface/SearchKit/SortButton";

// SearchTabView::OnCreate looks for "EditBar", "NavigationBar", "Title", "BackButton" and
// "NavigationWaitWheel" by these names. Both bars take the same place at the top; SetTab activates
// one of them, according to whether the tab is searchable.
Node<SearchTabView> AddPage(Under view, std::string name, ClippingPanel& clip) {
    const Node page = Add<SearchTabView>(view, std::move(name)).Fill();
    const Node editBar = Add(page, "EditBar").FillX().Top(0).Height(BAR_HEIGHT);
    AddIconButton(editBar, "BackButton", "Icons/Back").Left(6);
    AddSearchBar(editBar, "SearchBar", "%%SEARCH%%").FillX(BAR_HEIGHT, MARGIN);
    const Node bar = Add(page, "NavigationBar").FillX().Top(0).Height(BAR_HEIGHT);
    AddIconButton(bar, "BackButton", "Icons/Back").Left(6);
    AddLabel(bar, "Title", "", "FontTitle").FillX(BAR_HEIGHT, BAR_HEIGHT).Centered();
    // Starts hidden, as SearchTabView::Update turns it on while a tab that is not searchable is
    // still loading.
    AddWaitWheel(bar, "NavigationWaitWheel").Right(MARGIN).Hidden();
    // The clipping panel lies outside the page, under the view's own "Content", so the list has to
    // be told of it.
    AddList<SearchList>(Add(page, "Content").FillX().FillY(LIST_ORIGIN, 0), "List")->clippingPanel = &clip;
    return page;
}

void BuildView(SceneObject& root) {
    const Node view = Attach<SearchView>(root).Left(0).FillY();
    AddGlass(view);
    const Node clip = Add<ClippingPanel>(Add(view, "Content").FillX().FillY(LIST_ORIGIN, 0), "Clip").Fill();
    view->clippingPanel = clip;
    view->currentTab = AddPage(view, "CurrentTab", clip);
    view->nextTab = AddPage(view, "NextTab", clip);
    view->sortView = Add<SortView>(view, "SortView").FillX().Top(BAR_HEIGHT).Size(WIDTH, 32);
    SortView& sorts = *view->sortView;
    sorts.sortButtonLeftTemplate = sorts.sortButtonCenterTemplate = sorts.sortButtonRightTemplate = SORT_BUTTON;
    // A page without a "TabBar" child of its own looks for one under its parent, which is this
    // view, so the name has to stay.
    view->tabBar = Add<TabControl>(view, "TabBar")
                       .FillX()
                       .Bottom(0)
                       .Size(WIDTH, BAR_HEIGHT)
                       .Z(-10)
                       .TakesInput()
                       .OnLayer("Navigation");
    AddGlass(*view->tabBar, "background", 0, "Header");
}

// Both states draw the same icon and differ in colour alone.
void BuildTab(SceneObject& root) {
    const Node box = Attach<CheckBox>(root).FillY();
    AddSprite(box, "off", "Icons/List", "TextSecondary");
    AddSprite(box, "on", "Icons/List", "MainInterface");
}

void BuildSortButton(SceneObject& root) {
    const Node box = Attach<CheckBox>(root).FillY();
    box->Anchor[0] = RATIO;
    AddLabel(box, "off", "", "FontSmall", "TextSecondary").Centered().ShrinksTo(9);
    AddLabel(box, "on", "", "FontSmall", "MainInterface").Centered().ShrinksTo(9);
}

} // namespace

// Has to run before anything asks for these paths. The icon's path must equal the default of
// GetItemIconTemplatePath, and the sort button's is the one that BuildView hands to the sort view.
void SearchView::RegisterTemplates() {
    using Engine::Scene::RegisterTemplate;
    RegisterTemplate(std::string("Prefabs/Interface/") + TEMPLATE, BuildView);
    RegisterTemplate("Prefabs/Interface/CheckBox", BuildTab);
    RegisterTemplate(SORT_BUTTON, BuildSortButton);
    // The sprite has no texture of its own; SearchList::SetIcon finds it on the new control and
    // sets the item's image.
    RegisterTemplate("Prefabs/Interface/Search/Icon",
                     [](SceneObject& root) { AttachSprite(root, "", "").Size(32, 32); });
}

} // namespace Orvane::Interface
