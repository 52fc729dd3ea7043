/*
 * Fills the panel for the selected object and routes a menu choice to the scene, the pages and the
 * active layout. OnCreate connects the provider, the buttons and the galleries; on enabling,
 * UpdateOnEnabled loads the pages and then chooses a first item by way of OnButtonClick, the same
 * path that a tap takes. _selectedItem is the shared state: it decides the highlight, the title
 * and what the layout unfolds, and is cleared on closing. Where things stand and how they move is
 * left to _layout, which OnLayout drives with the open progress. Update derives the web pages'
 * visibility anew, so other code need only switch their objects on or off.
 */
#include "views/info/info_view.h"

#include "core/device/device.h"
#include "core/sound/audio.h"
#include "engine/base/log.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "platform/analytics/analytics.h"
#include "scene/core/solar_system.h"
#include "ui/builder.h"
#include "ui/controls/button.h"
#include "ui/style/styles.h"
#include "ui/web/local_html.h"
#include "ui/web/web_view.h"
#include "views/atlas/atlas_view.h"
#include "views/info/big_gallery_list.h"
#include "views/info/gallery_list.h"
#include "views/info/info_provider.h"

#include <algorithm>

using namespace Orvane::Interface;
using Orvane::Metrics::Analytics;

namespace Orvane::Skyloom {
namespace {

// OnCreate assigns the page handles by position in this array, so its order must agree with the
// indices used there. The names must also match the views that the template adds.
constexpr const char* WEB_VIEW_NAMES[] = {"WebGenInfo", "WebFigures", "WebWiki", "WebInterior"};
constexpr std::string_view MENU_PREFIX = "Menu";
/// Of the fact strip, in points, when the screen is wider than high and when it is not.
constexpr float FACT_HEIGHT_LANDSCAPE = 80, FACT_HEIGHT_PORTRAIT = 120;

bool IsMenuButton(const SceneObject& object) {
    return object.Name().starts_with(MENU_PREFIX);
}

// Children without a Control, or whose name lacks the prefix, are passed over, so separators and
// pages may share the container with the buttons.
void ForEachMenuButton(const Control& container, const std::function<void(Control&)>& action) {
    for (SceneObject* child : container.Object().Children())
        if (Control* control = Control::Of(child); control && IsMenuButton(*child))
            action(*control);
}

// Accepts null and parts without a colour: the cast then yields null and nothing happens, so
// callers can pass a GetChild result unchecked. The tag is stored along with the colour to keep
// the two in step.
void Recolor(Control* part, std::string_view tag) {
    if (auto* colored = dynamic_cast<Colored*>(part); colored && !tag.empty()) {
        colored->colorTag = tag;
        colored->color = Styles::Instance().ColorByKey(tag);
    }
}

} // namespace

bool InfoView::IsPhone() {
    return !Device::IsTablet();
}

// The type of _layout tells the devices apart. The cast gives null for the tablet's layout, which
// is why the slider methods below test the result first.
PhoneSliderLayout* InfoView::Slider() const {
    return dynamic_cast<PhoneSliderLayout*>(_layout.get());
}

void InfoView::OpenSlider(bool animated) {
    if (PhoneSliderLayout* slider = Slider())
        slider->OpenSlider(animated);
}

void InfoView::CloseSlider(bool animated) {
    if (PhoneSliderLayout* slider = Slider())
        slider->CloseSlider(animated);
}

void InfoView::HideSlider(bool animated) {
    if (PhoneSliderLayout* slider = Slider())
        slider->HideSlider(animated);
}

void InfoView::CloseAndOpenSlider() {
    if (PhoneSliderLayout* slider = Slider())
        slider->CloseAndOpenSlider();
}

SliderState InfoView::State() const {
    const PhoneSliderLayout* slider = Slider();
    return slider ? slider->State() : SliderState::HIDDEN;
}

void InfoView::OnCreate() {
    Panel::OnCreate();
    // Between its parts the globe can be dragged.
    SetMouseControl(false);
    _infoProvider = &InfoProvider::Instance();
    // While the panel is inactive the event can be ignored, because UpdateOnEnabled fills the
    // gallery again at the next opening.
    _infoProvider->PopulateGallery.Connect(*this, [this] {
        if (Object().ActiveInHierarchy())
            PopulateGallery();
    });
    _infoProvider->PictureDownloaded.Connect(*this, [this](const std::string& imageId, bool isThumb) {
        if (!Object().ActiveInHierarchy())
            return;
        if (isThumb)
            ThumbLoaded(imageId);
        else
            ImageLoaded(imageId);
    });

    _factView->GetChild<Button>("Button")->OnButtonClick.Connect(
        *this, [this](Button&) { _factText->SetText(_infoProvider->GetFact()); });

    ForEachMenuButton(_layout->MenuContainer(), [this](Control& child) {
        // The handler runs long after this loop, so it captures its own copy of the name.
        const std::string name = child.Object().Name();
        if (auto* button = dynamic_cast<Button*>(&child))
            button->OnButtonClick.Connect(*this, [this, name](Button&) {
                Audio::PlayClick();
                OnButtonClick(name);
            });
        if (auto* text = child.GetChild<SpriteText>("text"))
            text->SetText(_infoProvider->LocalizeItem(name));
    });

    for (const char* name : WEB_VIEW_NAMES) {
        WebView* view = _layout->ContentContainer().GetChild<WebView>(name);
        view->Init();
        view->SetVisibility(false);
        view->Object().SetActive(false);
        _webViewList.emplace_back(view);
    }
    // Follows the order of WEB_VIEW_NAMES.
    _webGenInfo = _webViewList[0];
    _webFigures = _webViewList[1];
    _webWiki = _webViewList[2];
    _webInterior = _webViewList[3];

    if (GalleryList* thumbnails = _layout->Thumbnails()) {
        thumbnails->infoProvider = _infoProvider;
        thumbnails->ThumbnailChosen.Connect(*this, [this](int index) { ShowBigGallery(index); });
    }
    _layout->Init();

    // Qualified with the namespace because inside this class plain AtlasView names the member
    // function. Without the template _atlasView stays empty, and later uses test for that.
    if (Engine::Scene::HasTemplate(Skyloom::AtlasView::TEMPLATE)) {
        _atlasView = Control::Of(
            Engine::Scene::Instantiate(Skyloom::AtlasView::TEMPLATE, &_layout->ContentContainer().Object()));
        // The phone's page slides away so that the globe shows the chosen feature; a tablet has no slider.
        if (auto* atlas = dynamic_cast<Skyloom::AtlasView*>(_atlasView.Get()))
            atlas->FeatureChosen.Connect(*this, [this](int) { CloseSlider(true); });
        if (_atlasView)
            _layout->AdoptAtlas(*_atlasView);
    }

    _bigGalleryList->infoProvider = _infoProvider;
    _bigGalleryList->Tapped.Connect(*this, [this] { HideBigGallery(); });
    _bigGallery->Object().SetActive(false);

    ShortFactsLayout();

    // The panel listens to its own event, so a press in OnButtonClick reaches the scene through
    // InfoItemOpen just as it reaches outside listeners.
    OnInfoItemOpen.Connect(*this, [this](const std::string& item) { InfoItemOpen(item); });
    // Comes after the atlas page has been instantiated, so that its controls are styled too.
    UIUtils::ChangeStyleRecursively(Object());
}

void InfoView::OnDestroy() {
    _infoProvider = nullptr;
    Panel::OnDestroy();
}

// Runs at the first enabling; _initialized keeps later openings from repeating it.
void InfoView::DoInit() {
    if (auto* back = _navigationBarSafeZoneControl->GetChild<Button>("BackButton"))
        back->OnButtonClick.Replace(*this, [this](Button&) {
            Audio::PlayClick();
            Close();
        });
    _navigationBar->Object().SetActive(true);
    _initialized = true;
}

void InfoView::OnEnableImplOrvane() {
    Panel::OnEnableImplOrvane();
    if (!_initialized)
        DoInit();
    // Must precede UpdateOnEnabled, which already chooses an item in the layout; a reset
    // afterwards would undo that choice.
    _layout->Reset();
    UpdateOnEnabled();
}

void InfoView::UpdateOnEnabled() {
    Engine::Log::Info("===================== InfoView UpdateOnEnabled");
    // The pages get their content before an item is chosen below, so the first one shown is
    // already being loaded for the current object.
    PrepareWebView(*_webGenInfo, "MenuGenInfo");
    PrepareWebView(*_webFigures, "MenuFigures");
    PrepareWebView(*_webWiki, "MenuWiki");
    PrepareWebView(*_webInterior, "MenuInterior");

    const auto& available = _infoProvider->AvailableItems();
    const auto has = [&](std::string_view item) { return std::ranges::find(available, item) != available.end(); };
    if (_atlasView) {
        if (has("Atlas")) {
            _atlasView->Object().SetActive(true);
            if (auto* atlas = dynamic_cast<Skyloom::AtlasView*>(_atlasView.Get()))
                atlas->Prepare();
        }
        _atlasView->Object().SetActive(false);
    }

    UpdateTitle();
    UpdateMenuItems();
    if (has("Object")) {
        _factText->SetText(_infoProvider->GetFact());
        _factView->Object().SetActive(true);
    } else {
        _factView->Object().SetActive(false);
    }
    // With the old name still here, OnButtonClick could take the automatic choice for a second
    // press of the same entry and call ChooseAgain instead of Choose.
    _selectedItem.clear();

    // Takes the first available item, but skips the short facts where the layout does not list
    // them. With {"Object", "GenInfo"} and ListsFacts() false this gives "MenuGenInfo". If nothing
    // qualifies, or the menu has no such button, no item is selected.
    const auto first = std::ranges::find_if(
        available, [this](const std::string& item) { return _layout->ListsFacts() || item != "Object"; });
    if (first != available.end()) {
        const std::string name = std::string(MENU_PREFIX) + *first;
        if (_layout->MenuContainer().GetChild<Control>(name))
            OnButtonClick(name);
    }
    PopulateGallery();
}

// The encyclopedia page is loaded from an address, the others from HTML text held by the provider.
// An empty address loads nothing. Any name not tested here gets the interior's text.
void InfoView::PrepareWebView(WebView& view, std::string_view name) const {
    if (name == "MenuWiki") {
        if (!_infoProvider->wikiUrlString().empty())
            view.LoadURL(_infoProvider->wikiUrlString());
        return;
    }
    const std::string& body = name == "MenuGenInfo"   ? _infoProvider->generalInfoBody()
                              : name == "MenuFigures" ? _infoProvider->figuresBody()
                                                      : _infoProvider->interiorBody();
    LocalHtmlWebViewExtensions::LoadHtmlStringWithLocalHtmlResources(view, body);
}

void InfoView::UpdateMenuItems() {
    // The menu follows the order of the available items, whatever the order of the template's buttons.
    InfoLayout::MenuButtons buttons;
    const auto& available = _infoProvider->AvailableItems();
    ForEachMenuButton(_layout->MenuContainer(), [&](Control& child) {
        // Item names carry no prefix: "MenuAtlas" is looked up as "Atlas".
        const std::string item = child.Object().Name().substr(MENU_PREFIX.size());
        const auto found = std::ranges::find(available, item);
        child.Object().SetActive(found != available.end());
        // The key is the item's index in the available list. For {"GenInfo", "Atlas"} the atlas
        // button gets 1, even if the template made it much later. Unavailable items are switched
        // off and get no place.
        if (found != available.end() && (_layout->ListsFacts() || item != "Object"))
            buttons[int(found - available.begin())] = &child;
    });
    _layout->SetMenuButtons(std::move(buttons));
    _layout->LayOutMenu(_selectedItem);
}

// The single path for taps and for the automatic first choice. The event is raised before the test
// for a repeated press, so listeners hear repeats as well, while the log, the analytics and the
// recolouring happen on a change of item.
void InfoView::OnButtonClick(const std::string& name) {
    OnInfoItemOpen.Raise(name);
    if (name == _selectedItem) {
        _layout->ChooseAgain();
        return;
    }
    // The previous name is kept because the layout needs both, the item to unfold and the one to
    // fold away.
    const std::string previous = std::exchange(_selectedItem, name);
    Engine::Log::Info("Selected item = {}", name);
    ForEachMenuButton(_layout->MenuContainer(), [&](Control& child) {
        const std::string_view tag = child.Object().Name() == name ? "PanelMainInterface" : "PanelContentInterface";
        Recolor(child.GetChild<Control>("icon"), tag);
        // Only the accordion's headers have a text.
        Recolor(child.GetChild<Control>("text"), tag);
        if (auto* marker = child.GetChild<Control>("selection"))
            marker->Object().SetActive(child.Object().Name() == name);
    });
    Analytics::LogEvent("InfoMode", "Select", name);
    if (name == "MenuObject" && _layout->ListsFacts())
        _factText->SetText(_infoProvider->GetFact());
    _layout->Choose(name, previous, name == "MenuAtlas" ? _atlasView.Get() : GetWebForButtonName(name));
    UpdateTitle();
    _layout->LayOutMenu(_selectedItem);
}

// With the title "Mars" and "MenuWiki" selected, a layout whose title names the item shows "Mars -
// " and the localized item name. Short facts, or no selection, leave the plain title.
void InfoView::UpdateTitle() const {
    auto* title = _navigationBarSafeZoneControl->GetChild<SpriteText>("InfoTitle");
    if (!title)
        return;
    std::string text = _infoProvider->Title();
    if (_layout->TitleNamesItem() && !_selectedItem.empty() && _selectedItem != "MenuObject")
        text += " - " + _infoProvider->LocalizeItem(_selectedItem);
    title->SetText(text);
}

WebView* InfoView::GetWebForButtonName(std::string_view name) const {
    if (name == "MenuGenInfo")
        return _webGenInfo;
    if (name == "MenuFigures")
        return _webFigures;
    if (name == "MenuInterior")
        return _webInterior;
    // The fallback, so "MenuObject" and "MenuGallery" yield this page too. A non-null result
    // therefore does not prove that the item has a page of its own.
    return _webWiki;
}

void InfoView::SetScene(SolarSystem* scene) {
    _scene = scene;
    if (auto* atlas = dynamic_cast<Skyloom::AtlasView*>(_atlasView.Get()))
        atlas->Provider().SetScene(scene);
}

// Modes are left before one is entered: going from the interior to the atlas first calls
// ShowInterior(false), then ShowAtlas(true). Any other item turns both off. Without a live scene
// nothing is done.
void InfoView::InfoItemOpen(const std::string& item) const {
    SolarSystem* scene = _scene.Get();
    if (!scene || !scene->IsLive())
        return;
    if (item != "MenuInterior")
        scene->ShowInterior(false);
    if (item != "MenuAtlas")
        scene->ShowAtlas(false);
    if (item == "MenuInterior")
        scene->ShowInterior(true);
    if (item == "MenuAtlas")
        scene->ShowAtlas(true);
}

void InfoView::Update() {
    Panel::Update();
    if (!_layout->ShowsPages())
        for (WebView* view : _webViewList)
            view->Object().SetActive(false);
    // The open picture viewer hides the pages without deactivating them, so they reappear by
    // themselves once it closes.
    const bool covered = IsBigGalleryShown();
    for (WebView* view : _webViewList)
        view->SetVisibility(view->Object().ActiveInHierarchy() && !covered);
}

// Clearing the selection here and in the layout makes the next opening start afresh.
void InfoView::DidClose() {
    Panel::DidClose();
    _selectedItem.clear();
    _layout->Forget();
    for (WebView* view : _webViewList)
        view->Object().SetActive(false);
}

void InfoView::OnDisableImplOrvane() {
    Panel::OnDisableImplOrvane();
    for (WebView* view : _webViewList)
        if (view)
            view->SetVisibility(false);
}

// The first press leaves the picture viewer if it is open; the panel itself closes on the next.
void InfoView::OnBackButtonPressed() {
    if (IsBigGalleryShown())
        HideBigGallery();
    else
        Close();
}

bool InfoView::IsBigGalleryShown() const {
    return _bigGallery && _bigGallery->Object().ActiveSelf();
}

void InfoView::ShowBigGallery(int imageIndex) {
    _bigGallery->Object().SetActive(true);
    _bigGalleryList->Layout(_bigGallery);
    _bigGalleryList->ScrollToItem(0, imageIndex, false);
    ShowThumbnailLists(false);
}

void InfoView::HideBigGallery() {
    _bigGallery->Object().SetActive(false);
    ShowThumbnailLists(true);
}

// The thumbnails' rows are drawn by a camera of their own, which the viewer's scrim would not cover.
void InfoView::ShowThumbnailLists(bool shown) const {
    // When showing again, the list's own state still counts: the clipping panel stays off if the
    // list is not on screen, for instance because another page is chosen.
    if (const GalleryList* list = _layout->Thumbnails(); list && list->clippingPanel)
        list->clippingPanel->SetActive(shown && list->Object().ActiveInHierarchy());
}

void InfoView::ThumbLoaded(const std::string& imageId) {
    if (GalleryList* thumbnails = _layout->Thumbnails())
        thumbnails->ThumbUpdate(imageId);
    if (_bigGalleryList && _bigGalleryList->Object().ActiveInHierarchy())
        _bigGalleryList->ThumbUpdate(imageId);
}

// Full pictures go to the viewer alone, and unlike thumbnails they are passed on even while it is
// closed.
void InfoView::ImageLoaded(const std::string& imageId) {
    if (_bigGalleryList)
        _bigGalleryList->ImageUpdate(imageId);
}

// Runs at opening and again when the provider reports new content. Both lists are reset first, so
// pictures of the previous object do not linger; an empty description tells the layout that there
// is no gallery to show.
void InfoView::PopulateGallery() {
    if (GalleryList* thumbnails = _layout->Thumbnails()) {
        thumbnails->ResetContent();
        thumbnails->ScrollToPos(0, false);
    }
    _bigGalleryList->ResetContent();
    if (_layout->ShowGallery(!_infoProvider->galleryDescription().empty()))
        AddGalleryItem();
}

void InfoView::AddGalleryItem() {
    // Reads the available items again, so that a gallery entry which has appeared since the
    // opening gets its button and place.
    UpdateMenuItems();
    _layout->LayOutMenu(_selectedItem);
}

void InfoView::OnLayout() {
    Panel::OnLayout();
    const float p = _appearanceProgress;
    _navigationBar->BorderMax.y = (p - 1) * _navigationBar->DesignSize.y;
    _layout->Layout(GetSize(true), p, _selectedItem);
    ShortFactsLayout();
}

// A square screen counts as upright and gets the taller strip.
float InfoView::FactHeight() {
    return Engine::Screen::Width() > Engine::Screen::Height() ? FACT_HEIGHT_LANDSCAPE : FACT_HEIGHT_PORTRAIT;
}

// The layout reports the covered edges in points, and the scale turns them into pixels. The maxima
// keep the rectangle from turning inside out: at scale 2, with 300 points covered at the left of a
// screen 500 pixels wide, both sides become 600 and the width is zero. The provider is tested
// because this may be asked before OnCreate has set it.
Engine::Rect InfoView::FreeArea() const {
    const float bar = _navigationBar->DesignSize.y;
    const float facts = FactHeight() + _factViewSafeZoneControl->BorderMin.y;
    const InfoLayout::Edges covered =
        _layout->Covered(bar, facts, _infoProvider && !_infoProvider->galleryDescription().empty());
    const Engine::Vector2 screen = Engine::Screen::Size();
    const float scale = PixelScale();
    return Engine::Rect::MinMax(covered.left * scale, covered.bottom * scale,
                                std::max(covered.left * scale, screen.x - covered.right * scale),
                                std::max(covered.bottom * scale, screen.y - covered.top * scale));
}

// The safe zone holds the strip's content and the outer view adds the inset below it: 80 points
// with an inset of 20 make 100.
void InfoView::ShortFactsLayout() {
    _factViewSafeZoneControl->DesignSize.y = FactHeight();
    // With the bottom safe-area inset.
    _factView->DesignSize.y = _factViewSafeZoneControl->DesignSize.y + _factViewSafeZoneControl->BorderMin.y;
    _layout->PlaceFacts(*_factView, *_navigationBar, _appearanceProgress);
}

} // namespace Orvane::Skyloom
