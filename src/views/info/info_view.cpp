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
    return IsPhone() ? *menuPanelSafeZoneControl : *accordionView;
}

Control& InfoView::ContentContainer() const {
    return IsPhone() ? *mainViewSafeZoneControl : *accordionView;
}

void InfoView::OnCreate() {
    Panel::OnCreate();
    // Between its parts the globe can be dragged.
    SetMouseControl(false);
    infoProvider = &InfoProvider::Instance();
    infoProvider->PopulateGallery.Connect(*this, [this] {
        if (Object().ActiveInHierarchy())
            PopulateGallery();
    });
    infoProvider->PictureDownloaded.Connect(*this, [this](const std::string& imageId, bool isThumb) {
        if (!Object().ActiveInHierarchy())
            return;
        if (isThumb)
            ThumbLoaded(imageId);
        else
            ImageLoaded(imageId);
    });

    factView->GetChild<Button>("Button")->OnButtonClick.Connect(
        *this, [this](Button&) { factText->SetText(infoProvider->GetFact()); });
    slideButton->OnButtonClick.Connect(*this, [this](Button&) { OnSlideButton(); });

    ForEachMenuButton(MenuContainer(), [this](Control& child) {
        const std::string name = child.Object().Name();
        if (auto* button = dynamic_cast<Button*>(&child))
            button->OnButtonClick.Connect(*this, [this, name](Button&) {
                Audio::PlayClick();
                OnButtonClick(name);
            });
        if (auto* text = child.GetChild<SpriteText>("text"))
            text->SetText(infoProvider->LocalizeItem(name));
    });

    for (const char* name : WEB_VIEW_NAMES) {
        WebView* view = ContentContainer().GetChild<WebView>(name);
        view->Init();
        view->SetVisibility(false);
        view->Object().SetActive(false);
        webViewList.emplace_back(view);
    }
    webGenInfo = webViewList[0];
    webFigures = webViewList[1];
    webWiki = webViewList[2];
    webInterior = webViewList[3];

    if (IsPhone()) {
        galleryVList = mainViewSafeZoneControl->GetChild<GalleryVList>("GalleryList");
        galleryVList->infoProvider = infoProvider;
        galleryVList->ThumbnailChosen.Connect(*this, [this](int index) { ShowBigGallery(index); });
        galleryVList->Object().SetActive(false);
    } else {
        galleryHList = galleryScroller->GetChild<GalleryHList>("GalleryList");
        galleryHList->infoProvider = infoProvider;
        galleryHList->ThumbnailChosen.Connect(*this, [this](int index) { ShowBigGallery(index); });
    }

    if (Engine::Scene::HasTemplate(ATLAS_TEMPLATE)) {
        atlasView = Control::Of(Engine::Scene::Instantiate(ATLAS_TEMPLATE, &ContentContainer().Object()));
        if (atlasView) {
            // It fills the slider; in the accordion the menu's layout gives it its top and height.
            atlasView->Anchor = {BOTH_SIDE, IsPhone() ? BOTH_SIDE : MAX_SIDE};
            atlasView->BorderMin = atlasView->BorderMax = {};
        }
        if (atlasView && !IsPhone()) {
            Engine::Log::Info("AtlasView set active false");
            atlasView->Object().SetActive(false);
        }
    }

    bigGalleryList->infoProvider = infoProvider;
    bigGalleryList->Tapped.Connect(*this, [this] { HideBigGallery(); });
    bigGallery->Object().SetActive(false);

    baseSlideButtonViewWidth = slideButtonView->DesignSize.x;
    baseMainViewBorderMinX = mainView->BorderMin.x;
    ShortFactsLayout();

    menuPanel->Object().SetActive(IsPhone());
    sliderPanel->Object().SetActive(IsPhone());
    accordionView->Object().SetActive(!IsPhone());
    galleryScroller->Object().SetActive(false);

    OnInfoItemOpen.Connect(*this, [this](const std::string& item) { InfoItemOpen(item); });
    UIUtils::ChangeStyleRecursively(Object());
}

void InfoView::OnDestroy() {
    infoProvider = nullptr;
    Panel::OnDestroy();
}

void InfoView::DoInit() {
    if (auto* back = navigationBarSafeZoneControl->GetChild<Button>("BackButton"))
        back->OnButtonClick.Replace(*this, [this](Button&) {
            Audio::PlayClick();
            Close();
        });
    navigationBar->Object().SetActive(true);
    initialized = true;
}

void InfoView::OnEnableImplOrvane() {
    Panel::OnEnableImplOrvane();
    if (!initialized)
        DoInit();
    sliderState = SliderState::HIDDEN;
    sliderPosBegin = sliderPosEnd = -sliderPanel->DesignSize.x;
    HideSlider(false);
    UpdateOnEnabled();
}

void InfoView::UpdateOnEnabled() {
    Engine::Log::Info("===================== InfoView UpdateOnEnabled");
    PrepareWebView(*webGenInfo, "MenuGenInfo");
    PrepareWebView(*webFigures, "MenuFigures");
    PrepareWebView(*webWiki, "MenuWiki");
    PrepareWebView(*webInterior, "MenuInterior");

    const auto& available = infoProvider->AvailableItems();
    const auto has = [&](std::string_view item) { return std::ranges::find(available, item) != available.end(); };
    if (atlasView) {
        if (has("Atlas")) {
            atlasView->Object().SetActive(true);
            if (auto* page = dynamic_cast<IInfoAtlasPage*>(atlasView.Get()))
                page->Prepare();
        }
        atlasView->Object().SetActive(false);
    }

    UpdateTitle();
    UpdateMenuItems();
    if (has("Object")) {
        factText->SetText(infoProvider->GetFact());
        factView->Object().SetActive(true);
    } else {
        factView->Object().SetActive(false);
    }
    selectedItem.clear();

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
        if (!infoProvider->wikiUrlString().empty())
            view.LoadURL(infoProvider->wikiUrlString());
        return;
    }
    const std::string& body = name == "MenuGenInfo"   ? infoProvider->generalInfoBody()
                              : name == "MenuFigures" ? infoProvider->figuresBody()
                                                      : infoProvider->interiorBody();
    LocalHtmlWebViewExtensions::LoadHtmlStringWithLocalHtmlResources(view, body);
}

void InfoView::UpdateMenuItems() {
    menuDict.clear();
    const auto& available = infoProvider->AvailableItems();
    ForEachMenuButton(MenuContainer(), [&](Control& child) {
        const std::string item = child.Object().Name().substr(MENU_PREFIX.size());
        const auto found = std::ranges::find(available, item);
        child.Object().SetActive(found != available.end());
        if (found != available.end() && (IsPhone() || item != "Object"))
            menuDict[int(found - available.begin())] = &child;
    });
    MenuLayout();
}

void InfoView::OnButtonClick(const std::string& name) {
    OnInfoItemOpen.Raise(name);
    if (name == selectedItem) {
        if (IsPhone())
            slideButton->OnButtonClick.Raise(*slideButton);
        return;
    }
    prevItem = std::exchange(selectedItem, name);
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
        factText->SetText(infoProvider->GetFact());
        if (sliderState != SliderState::HIDDEN)
            HideSlider(!prevItem.empty());
    } else {
        if (name == "MenuGallery") {
            activeSliderView = galleryVList.Get();
        } else if (name == "MenuAtlas") {
            activeSliderView = atlasView;
        } else {
            WebView* view = GetWebForButtonName(name);
            activeSliderView = view;
            SetSelectedControl(view);
        }
        if (name == "MenuInterior" || name == "MenuAtlas")
            CloseSlider(true);
        else if (sliderState == SliderState::CLOSED || sliderState == SliderState::HIDDEN)
            OpenSlider(true);
        else
            CloseAndOpenSlider();
    }
    UpdateTitle();
    MenuLayout();
}

void InfoView::UpdateTitle() const {
    auto* title = navigationBarSafeZoneControl->GetChild<SpriteText>("InfoTitle");
    if (!title)
        return;
    std::string text = infoProvider->Title();
    if (IsPhone() && !selectedItem.empty() && selectedItem != "MenuObject")
        text += " - " + infoProvider->LocalizeItem(selectedItem);
    title->SetText(text);
}

WebView* InfoView::GetWebForButtonName(std::string_view name) const {
    if (name == "MenuGenInfo")
        return webGenInfo;
    if (name == "MenuFigures")
        return webFigures;
    if (name == "MenuInterior")
        return webInterior;
    return webWiki;
}

void InfoView::SetSelectedControl(Control* control) {
    controlUnselected = controlSelected;
    controlSelected = control;
}

void InfoView::AccordionButtonClicked(const std::string& name) {
    switchAnimation.OnFinish = [this] {
        Engine::Log::Info("Switch animation finished");
        prevItem.clear();
        if (controlUnselected && controlUnselected != controlSelected)
            controlUnselected->Object().SetActive(false);
    };
    const bool animated = !prevItem.empty();
    Control* content = name == "MenuAtlas" ? atlasView.Get() : GetWebForButtonName(name);
    SetSelectedControl(content);
    if (content)
        content->Object().SetActive(true);
    switchAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, animated ? animationDuration : 0);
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
    if (IsPhone() && (sliderState == SliderState::CLOSED || sliderState == SliderState::HIDDEN))
        for (WebView* view : webViewList)
            view->Object().SetActive(false);
    const bool covered = IsBigGalleryShown();
    for (WebView* view : webViewList)
        view->SetVisibility(view->Object().ActiveInHierarchy() && !covered);
}

void InfoView::DidClose() {
    Panel::DidClose();
    selectedItem.clear();
    prevItem.clear();
    for (WebView* view : webViewList)
        view->Object().SetActive(false);
}

void InfoView::OnDisableImplOrvane() {
    Panel::OnDisableImplOrvane();
    for (WebView* view : webViewList)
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
    return bigGallery && bigGallery->Object().ActiveSelf();
}

void InfoView::ShowBigGallery(int imageIndex) {
    bigGallery->Object().SetActive(true);
    bigGalleryList->Layout(bigGallery);
    bigGalleryList->ScrollToItem(0, imageIndex, false);
    ShowThumbnailLists(false);
}

void InfoView::HideBigGallery() {
    bigGallery->Object().SetActive(false);
    ShowThumbnailLists(true);
}

// The thumbnails' rows are drawn by a camera of their own, which the viewer's scrim would not cover.
void InfoView::ShowThumbnailLists(bool shown) const {
    for (const Interface::ListControl* list :
         {static_cast<const ListControl*>(galleryHList.Get()), static_cast<const ListControl*>(galleryVList.Get())})
        if (list && list->clippingPanel)
            list->clippingPanel->SetActive(shown && list->Object().ActiveInHierarchy());
}

void InfoView::ThumbLoaded(const std::string& imageId) {
    if (galleryHList)
        galleryHList->ThumbUpdate(imageId);
    if (galleryVList)
        galleryVList->ThumbUpdate(imageId);
    if (bigGalleryList && bigGalleryList->Object().ActiveInHierarchy())
        bigGalleryList->ThumbUpdate(imageId);
}

void InfoView::ImageLoaded(const std::string& imageId) {
    if (bigGalleryList)
        bigGalleryList->ImageUpdate(imageId);
}

void InfoView::PopulateGallery() {
    for (ListControl* list :
         {static_cast<ListControl*>(galleryVList.Get()), static_cast<ListControl*>(galleryHList.Get())})
        if (list) {
            list->ResetContent();
            list->ScrollToPos(0, false);
        }
    bigGalleryList->ResetContent();
    const bool any = !infoProvider->galleryDescription().empty();
    if (IsPhone()) {
        if (any)
            AddGalleryItem();
        return;
    }
    const float height = InfoProvider::ThumbSize().y + 6;
    galleryScroller->DesignSize.y = height;
    galleryScroller->Object().SetActive(any);
    accordionView->BorderMin.y = any ? height : 0;
}

void InfoView::AddGalleryItem() {
    menuDict.clear();
    UpdateMenuItems();
    MenuLayout();
}

} // namespace Orvane::Skyloom
