#include "views/info/info_view.h"

#include "core/device/device.h"
#include "core/sound/audio.h"
#include "engine/base/log.h"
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
#include "views/info/gallery_h_list.h"
#include "views/info/gallery_v_list.h"
#include "views/info/info_provider.h"

#include <algorithm>

using namespace Orvane::Interface;
using Orvane::Metrics::Analytics;

namespace Orvane::Skyloom {
namespace {

constexpr const char* WEB_VIEW_NAMES[] = {"WebGenInfo", "WebFigures", "WebWiki", "WebInterior"};
constexpr std::string_view MENU_PREFIX = "Menu";

bool IsMenuButton(const SceneObject& object) {
    return object.Name().starts_with(MENU_PREFIX);
}

void ForEachMenuButton(const Control& container, const std::function<void(Control&)>& action) {
    for (SceneObject* child : container.Object().Children())
        if (Control* control = Control::Of(child); control && IsMenuButton(*child))
            action(*control);
}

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

Control& InfoView::MenuContainer() const {
    return IsPhone() ? *_menuPanelSafeZoneControl : *_accordionView;
}

Control& InfoView::ContentContainer() const {
    return IsPhone() ? *_mainViewSafeZoneControl : *_accordionView;
}

void InfoView::OnCreate() {
    Panel::OnCreate();
    // Between its parts the globe can be dragged.
    SetMouseControl(false);
    _infoProvider = &InfoProvider::Instance();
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
    _slideButton->OnButtonClick.Connect(*this, [this](Button&) { OnSlideButton(); });

    ForEachMenuButton(MenuContainer(), [this](Control& child) {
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
        WebView* view = ContentContainer().GetChild<WebView>(name);
        view->Init();
        view->SetVisibility(false);
        view->Object().SetActive(false);
        _webViewList.emplace_back(view);
    }
    _webGenInfo = _webViewList[0];
    _webFigures = _webViewList[1];
    _webWiki = _webViewList[2];
    _webInterior = _webViewList[3];

    if (IsPhone()) {
        _galleryVList = _mainViewSafeZoneControl->GetChild<GalleryVList>("GalleryList");
        _galleryVList->infoProvider = _infoProvider;
        _galleryVList->ThumbnailChosen.Connect(*this, [this](int index) { ShowBigGallery(index); });
        _galleryVList->Object().SetActive(false);
    } else {
        _galleryHList = _galleryScroller->GetChild<GalleryHList>("GalleryList");
        _galleryHList->infoProvider = _infoProvider;
        _galleryHList->ThumbnailChosen.Connect(*this, [this](int index) { ShowBigGallery(index); });
    }

    if (Engine::Scene::HasTemplate(Skyloom::AtlasView::TEMPLATE)) {
        _atlasView =
            Control::Of(Engine::Scene::Instantiate(Skyloom::AtlasView::TEMPLATE, &ContentContainer().Object()));
        if (auto* atlas = dynamic_cast<Skyloom::AtlasView*>(_atlasView.Get())) {
            // The phone's page slides away so that the globe shows the chosen feature. A tablet has no slider, and
            // its accordion shares the slider's animation, which would fold the page up and open it again.
            atlas->FeatureChosen.Connect(*this, [this](int) {
                if (IsPhone())
                    CloseSlider(true);
            });
        }
        if (_atlasView) {
            // It fills the slider; in the accordion the menu's layout gives it its top and height.
            _atlasView->Anchor = {BOTH_SIDE, IsPhone() ? BOTH_SIDE : MAX_SIDE};
            _atlasView->BorderMin = _atlasView->BorderMax = {};
        }
        if (_atlasView && !IsPhone()) {
            Engine::Log::Info("AtlasView set active false");
            _atlasView->Object().SetActive(false);
        }
    }

    _bigGalleryList->infoProvider = _infoProvider;
    _bigGalleryList->Tapped.Connect(*this, [this] { HideBigGallery(); });
    _bigGallery->Object().SetActive(false);

    _baseSlideButtonViewWidth = _slideButtonView->DesignSize.x;
    _baseMainViewBorderMinX = _mainView->BorderMin.x;
    ShortFactsLayout();

    _menuPanel->Object().SetActive(IsPhone());
    _sliderPanel->Object().SetActive(IsPhone());
    _accordionView->Object().SetActive(!IsPhone());
    _galleryScroller->Object().SetActive(false);

    OnInfoItemOpen.Connect(*this, [this](const std::string& item) { InfoItemOpen(item); });
    UIUtils::ChangeStyleRecursively(Object());
}

void InfoView::OnDestroy() {
    _infoProvider = nullptr;
    Panel::OnDestroy();
}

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
    _sliderState = SliderState::HIDDEN;
    _sliderPosBegin = _sliderPosEnd = -_sliderPanel->DesignSize.x;
    HideSlider(false);
    UpdateOnEnabled();
}

void InfoView::UpdateOnEnabled() {
    Engine::Log::Info("===================== InfoView UpdateOnEnabled");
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
    _selectedItem.clear();

    const auto first =
        std::ranges::find_if(available, [](const std::string& item) { return IsPhone() || item != "Object"; });
    if (first != available.end()) {
        const std::string name = std::string(MENU_PREFIX) + *first;
        if (MenuContainer().GetChild<Control>(name))
            OnButtonClick(name);
    }
    PopulateGallery();
}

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
    _menuDict.clear();
    const auto& available = _infoProvider->AvailableItems();
    ForEachMenuButton(MenuContainer(), [&](Control& child) {
        const std::string item = child.Object().Name().substr(MENU_PREFIX.size());
        const auto found = std::ranges::find(available, item);
        child.Object().SetActive(found != available.end());
        if (found != available.end() && (IsPhone() || item != "Object"))
            _menuDict[int(found - available.begin())] = &child;
    });
    MenuLayout();
}

void InfoView::OnButtonClick(const std::string& name) {
    OnInfoItemOpen.Raise(name);
    if (name == _selectedItem) {
        if (IsPhone())
            _slideButton->OnButtonClick.Raise(*_slideButton);
        return;
    }
    _prevItem = std::exchange(_selectedItem, name);
    Engine::Log::Info("Selected item = {}", name);
    ForEachMenuButton(MenuContainer(), [&](Control& child) {
        const std::string_view tag = child.Object().Name() == name ? "PanelMainInterface" : "PanelContentInterface";
        Recolor(child.GetChild<Control>("icon"), tag);
        if (!IsPhone())
            Recolor(child.GetChild<Control>("text"), tag);
        if (auto* marker = child.GetChild<Control>("selection"))
            marker->Object().SetActive(child.Object().Name() == name);
    });
    Analytics::LogEvent("InfoMode", "Select", name);
    if (IsPhone())
        MenuButtonClicked(name);
    else
        AccordionButtonClicked(name);
}

void InfoView::MenuButtonClicked(const std::string& name) {
    if (name == "MenuObject") {
        _factText->SetText(_infoProvider->GetFact());
        if (_sliderState != SliderState::HIDDEN)
            HideSlider(!_prevItem.empty());
    } else {
        if (name == "MenuGallery") {
            _activeSliderView = _galleryVList.Get();
        } else if (name == "MenuAtlas") {
            _activeSliderView = _atlasView;
        } else {
            WebView* view = GetWebForButtonName(name);
            _activeSliderView = view;
            SetSelectedControl(view);
        }
        if (name == "MenuInterior" || name == "MenuAtlas")
            CloseSlider(true);
        else if (_sliderState == SliderState::CLOSED || _sliderState == SliderState::HIDDEN)
            OpenSlider(true);
        else
            CloseAndOpenSlider();
    }
    UpdateTitle();
    MenuLayout();
}

void InfoView::UpdateTitle() const {
    auto* title = _navigationBarSafeZoneControl->GetChild<SpriteText>("InfoTitle");
    if (!title)
        return;
    std::string text = _infoProvider->Title();
    if (IsPhone() && !_selectedItem.empty() && _selectedItem != "MenuObject")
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
    return _webWiki;
}

void InfoView::SetSelectedControl(Control* control) {
    _controlUnselected = _controlSelected;
    _controlSelected = control;
}

void InfoView::AccordionButtonClicked(const std::string& name) {
    _switchAnimation.OnFinish = [this] {
        Engine::Log::Info("Switch animation finished");
        _prevItem.clear();
        if (_controlUnselected && _controlUnselected != _controlSelected)
            _controlUnselected->Object().SetActive(false);
    };
    const bool animated = !_prevItem.empty();
    Control* content = name == "MenuAtlas" ? _atlasView.Get() : GetWebForButtonName(name);
    SetSelectedControl(content);
    if (content)
        content->Object().SetActive(true);
    _switchAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, animated ? ANIMATION_DURATION : 0);
    MenuLayout();
}

void InfoView::InfoItemOpen(const std::string& item) const {
    SolarSystem* scene = SolarSystem::Instance();
    if (!scene)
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
    if (IsPhone() && (_sliderState == SliderState::CLOSED || _sliderState == SliderState::HIDDEN))
        for (WebView* view : _webViewList)
            view->Object().SetActive(false);
    const bool covered = IsBigGalleryShown();
    for (WebView* view : _webViewList)
        view->SetVisibility(view->Object().ActiveInHierarchy() && !covered);
}

void InfoView::DidClose() {
    Panel::DidClose();
    _selectedItem.clear();
    _prevItem.clear();
    for (WebView* view : _webViewList)
        view->Object().SetActive(false);
}

void InfoView::OnDisableImplOrvane() {
    Panel::OnDisableImplOrvane();
    for (WebView* view : _webViewList)
        if (view)
            view->SetVisibility(false);
}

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
    for (const Interface::ListControl* list :
         {static_cast<const ListControl*>(_galleryHList.Get()), static_cast<const ListControl*>(_galleryVList.Get())})
        if (list && list->clippingPanel)
            list->clippingPanel->SetActive(shown && list->Object().ActiveInHierarchy());
}

void InfoView::ThumbLoaded(const std::string& imageId) {
    if (_galleryHList)
        _galleryHList->ThumbUpdate(imageId);
    if (_galleryVList)
        _galleryVList->ThumbUpdate(imageId);
    if (_bigGalleryList && _bigGalleryList->Object().ActiveInHierarchy())
        _bigGalleryList->ThumbUpdate(imageId);
}

void InfoView::ImageLoaded(const std::string& imageId) {
    if (_bigGalleryList)
        _bigGalleryList->ImageUpdate(imageId);
}

void InfoView::PopulateGallery() {
    for (ListControl* list :
         {static_cast<ListControl*>(_galleryVList.Get()), static_cast<ListControl*>(_galleryHList.Get())})
        if (list) {
            list->ResetContent();
            list->ScrollToPos(0, false);
        }
    _bigGalleryList->ResetContent();
    const bool any = !_infoProvider->galleryDescription().empty();
    if (IsPhone()) {
        if (any)
            AddGalleryItem();
        return;
    }
    const float height = InfoProvider::ThumbSize().y + 6;
    _galleryScroller->DesignSize.y = height;
    _galleryScroller->Object().SetActive(any);
    _accordionView->BorderMin.y = any ? height : 0;
}

void InfoView::AddGalleryItem() {
    _menuDict.clear();
    UpdateMenuItems();
    MenuLayout();
}

} // namespace Orvane::Skyloom
