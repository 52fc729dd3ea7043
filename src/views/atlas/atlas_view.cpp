/*
 * Builds the atlas page and slides it between two sides, the categories or results and one
 * category's features. Both lists read one AtlasProvider, so OpenGroup, CloseChild and a typed
 * text change the provider first and reset the lists after it. The first two also activate the
 * side that comes in and start the slide; Update passes its values to SetShift, and OnShiftFinish,
 * hooked to the animation's end, picks what to deactivate by the shift.
 */
#include "views/atlas/atlas_view.h"

#include "core/device/orientation.h"
#include "core/sound/audio.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "ui/builder.h"
#include "ui/containers/clipping_panel.h"
#include "ui/controls/edit_text.h"
#include "ui/style/styles.h"

using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

/// In points.
constexpr float TOP_BAR_HEIGHT = 64;
/// The page stands in front of the info panel's other contents.
constexpr float PAGE_DEPTH = -10000;

// Categories and features share this row. AtlasList adds the chevron to category rows, fills the
// label that it finds by the name "title", and replaces that label's right margin.
void BuildRow(SceneObject& root) {
    const Node row = Attach<Button>(root).FillX().Height(AtlasList::ROW_HEIGHT).TakesInput();
    DressRow(*row);
    AddLabel(row, "title", "", "FontRow", "PanelContentInterface").FillX(MARGIN, MARGIN).ShrinksTo(13);
    AddSeparator(row).FillX(MARGIN, 0);
}

Node<Control> AddTopBar(Under page, std::string name) {
    const Node bar = Add(page, std::move(name)).FillX().Top(0).Height(TOP_BAR_HEIGHT);
    AddSeparator(bar);
    return bar;
}

} // namespace

void AtlasView::RegisterTemplates() {
    Engine::Scene::RegisterTemplate(TEMPLATE, Build);
    Engine::Scene::RegisterTemplate(AtlasList::ITEM_TEMPLATE, BuildRow);
}

// Each list has a layer of its own, so that both stop at the page's edges while they slide; the bars share a third.
void AtlasView::Build(SceneObject& root) {
    const Node view = Attach<AtlasView>(root).Fill();
    Add<ClippingPanel>(view, "BarClippingPanel").Fill()->layerName = "List";

    const Node editBar = AddTopBar(view, "EditBar");
    view->_editText = AddSearchBar(editBar, "SearchBar", "%%SEARCH%%")
                          .FillX(MARGIN, MARGIN)
                          ->GetChildRecursively<EditText>("EditField");
    view->_editBar = editBar.OnLayer("List");

    const Node navigationBar = AddTopBar(view, "NavigationBar");
    AddIconButton(navigationBar, "BackButton", "Icons/Back").Left(6);
    view->_navigationTitle =
        AddLabel(navigationBar, "Title", "", "FontTitle").FillX(BAR_HEIGHT, BAR_HEIGHT).Centered().ShrinksTo(14);
    view->_navigationBar = navigationBar.OnLayer("List");

    const Node commonClipping = Add<ClippingPanel>(view, "ListClippingPanel").FillX().FillY(TOP_BAR_HEIGHT, 0);
    commonClipping->layerName = "List2";
    view->_listClippingPanel = commonClipping;
    view->_commonList = AddList<AtlasList>(view, "CommonList").FillY(TOP_BAR_HEIGHT, 0);
    // Has to equal the layerName of the list's own clipping panel: List2 here, List3 for the child
    // list.
    view->_commonList->clippingLayer = "List2";
    view->_commonList->clippingPanel = commonClipping;

    const Node childClipping = Add<ClippingPanel>(view, "ChildClippingPanel").FillX().FillY(TOP_BAR_HEIGHT, 0);
    childClipping->layerName = "List3";
    view->_childList = AddList<AtlasList>(view, "ChildList").FillY(TOP_BAR_HEIGHT, 0);
    view->_childList->clippingLayer = "List3";
    view->_childList->clippingPanel = childClipping;

    view->_nothingFound = AddLabel(view, "NothingFound", "%%SEARCH_NOTHING%%", "FontBody", "TextSecondary")
                              .Top(TOP_BAR_HEIGHT + MARGIN)
                              .Height(TOUCH_SIZE)
                              .Centered()
                              .Hidden();
}

void AtlasView::OnCreate() {
    Control::OnCreate();
    if (Orientation* orientation = Orientation::Instance())
        orientation->OrientationChanged.Connect(*this, [this] { ScrollToStart(); });
    _childList->Object().SetActive(false);
    _commonList->Object().SetActive(false);
    _editText->OnTextChanged.Connect(*this, [this](EditText&, const std::string& text) { OnSearchTextChanged(text); });
    _navigationBar->GetChild<Button>("BackButton")->OnButtonClick.Connect(*this, [this](Button&) {
        Engine::Log::Info("Child back button");
        Audio::PlayClick();
        CloseChild();
    });
    _navigationBar->Object().SetActive(false);

    _shiftAnimation.OnFinish = [this] { OnShiftFinish(); };
    SetShift(0);
    Object().SetLocalPosition(Engine::Vector3::From(Object().LocalPosition().XY(), PAGE_DEPTH));
    UIUtils::ChangeStyleRecursively(Object());
}

void AtlasView::OnEnableImplOrvane() {
    OnReset();
    ChangeState(true);
}

void AtlasView::OnDisableImplOrvane() {
    ChangeState(false);
}

void AtlasView::Update() {
    // The borders follow the page's width, which may change in a slide.
    if (_shiftAnimation.Processing())
        SetShift(_shiftAnimation.Update(Engine::Time::DeltaTime()));
    else
        SetShift(_shift);
}

void AtlasView::ChangeState(bool visible) const {
    _editText->SetVisibility(visible);
}

void AtlasView::ScrollToStart() const {
    for (AtlasList* list : {_commonList, _childList})
        list->ScrollToPos(0, false);
}

// Shows the common list afresh from its top. The provider is left alone, so the rows are whatever
// its state gives at that moment.
void AtlasView::OnReset() const {
    _nothingFound->SetActive(false);
    ScrollToStart();
    _commonList->Object().SetActive(true);
    _commonList->ResetContent();
}

void AtlasView::Prepare() {
    _commonList->ResetContent();
    _childList->ResetContent();
    SetShift(0);
    // A slide under way would go on moving the page at the next Update, so it is replaced by one
    // from 0 to 0 that takes no time.
    if (_shiftAnimation.Processing())
        _shiftAnimation.StartAnimation(0, 0, MathLib::Curve::Linear, 0);
    // Called directly, since there may have been no slide to end. With the shift at 0 it hides the
    // child list and the navigation bar.
    OnShiftFinish();
    _commonList->Object().SetActive(true);
    _editText->SetText("");
    // Ends the search and closes the category whether or not setting the text raised
    // OnTextChanged.
    _atlasProvider.UpdateSearchResults("");
}

void AtlasView::OnSearchTextChanged(const std::string& text) {
    _atlasProvider.UpdateSearchResults(text);
    if (text.empty())
        return OnReset();
    _commonList->Object().SetActive(true);
    _commonList->ResetContent();
    _commonList->ScrollToPos(0, false);
    _childList->Object().SetActive(false);
    _nothingFound->SetActive(_atlasProvider.GetItemsCount(0) == 0);
}

void AtlasView::OpenGroup(int /*section*/, int index) {
    // Comes first, because the child list's row count and GroupTitle below both depend on the open
    // category.
    _atlasProvider.SetCurrentGroup(index);
    _childList->Object().SetActive(true);
    _childList->ResetContent();
    _childList->ScrollToPos(0, false);
    ChangeState(false);
    _navigationBar->Object().SetActive(true);
    _navigationTitle->SetText(_atlasProvider.GroupTitle());
    // The goal comes first, then the start. Starting from the present shift avoids a jump: Back
    // pressed at 0.6 slides from 0.6 to 0, still over SLIDE_SECONDS.
    _shiftAnimation.StartAnimation(1, Shift(), MathLib::Curve::Linear, SLIDE_SECONDS);
}

void AtlasView::CloseChild() {
    _atlasProvider.SetCurrentGroup(AtlasProvider::NO_GROUP);
    _shiftAnimation.StartAnimation(0, Shift(), MathLib::Curve::Linear, SLIDE_SECONDS);
    // OnShiftFinish deactivates this list at shift 1, so it has to be active again before it
    // slides in. Its rows are reset because the provider now counts categories.
    _commonList->Object().SetActive(true);
    _commonList->ResetContent();
    Engine::Log::Info("Close child");
    ChangeState(true);
}

// Opposite insets on the two sides move a control without changing its width. With a width of 400
// and a shift of 0.25, the common list and search bar get -100 and 100 and stand 100 to the left;
// the child list and navigation bar get 300 and -300 and stand 300 to the right. The two sides
// thus stay edge to edge.
void AtlasView::SetShift(float shift) {
    _shift = shift;
    const float width = GetSize(true).x;
    for (Control* moving : {static_cast<Control*>(_commonList), _editBar.Get()}) {
        moving->BorderMin.x = -shift * width;
        moving->BorderMax.x = shift * width;
    }
    for (Control* moving : {static_cast<Control*>(_childList), _navigationBar.Get()}) {
        moving->BorderMin.x = (1 - shift) * width;
        moving->BorderMax.x = -(1 - shift) * width;
    }
}

void AtlasView::OnShiftFinish() {
    Engine::Log::Info("OnShiftFinish {}", _shift);
    // Exactly 1 means the open category; any other value, even one between, counts as the common
    // side. The search bar is not deactivated in either case, only shifted away.
    if (_shift != 1) {
        _childList->Object().SetActive(false);
        _navigationBar->Object().SetActive(false);
    } else {
        _commonList->Object().SetActive(false);
    }
}

} // namespace Orvane::Skyloom
