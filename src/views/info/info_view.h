/// The full-screen info panel of the selected object: a menu of the items that exist for it (short facts, overview,
/// figures, interior, atlas, gallery, encyclopedia article), the chosen item's content, a strip with one short fact,
/// the gallery, and over everything the full-screen picture viewer.
///
/// One template serves two layouts, of which the device's moves the panel's parts from its open progress and shows
/// the chosen item: on a phone the side menu and the slider (PhoneSliderLayout), on a tablet, and so the desktop, the
/// accordion (TabletAccordionLayout). The panel itself keeps what both share: the navigation bar and title, the
/// menu's contents and selection, the pages, the fact strip, the galleries' content and the picture viewer.
#pragma once

#include "ui/panels/panel.h"
#include "views/info/info_layout.h"
#include "views/info/phone_slider_layout.h"

#include <memory>

namespace Orvane::Interface {
class SpriteText;
class WebView;
} // namespace Orvane::Interface

namespace Orvane::Skyloom {

class BigGalleryList;
class InfoProvider;
class SolarSystem;

class InfoView final : public Interface::Panel {
public:
    using Control = Interface::Control;
    using PanelAnchorType = Interface::PanelAnchorType;
    template <class T>
    using Handle = Engine::Handle<T>;

    /// After "Prefabs/Interface/".
    static constexpr const char* TEMPLATE = "Info/InfoView";
    /// Seconds of every slider and accordion movement.
    static constexpr float ANIMATION_DURATION = InfoLayout::ANIMATION_DURATION;
    /// Points by which the phone's slider overlaps the side menu.
    static constexpr float SLIDER_PANEL_OVERLAP = PhoneSliderLayout::SLIDER_PANEL_OVERLAP;
    /// Of a menu entry, in points.
    static constexpr float MENU_HEADER_HEIGHT = InfoLayout::MENU_HEADER_HEIGHT;
    static void RegisterTemplates();

    /// With the name of the pressed menu button.
    Engine::Event<const std::string&> OnInfoItemOpen;

    static bool IsPhone();
    /// The phone's slider; a tablet has none, and these do nothing there. The atlas page closes it once a feature has
    /// been chosen.
    void CloseSlider(bool animated);
    void OpenSlider(bool animated);
    void HideSlider(bool animated);
    void CloseAndOpenSlider();
    /// HIDDEN on a tablet.
    SliderState State() const;

    void ShowBigGallery(int imageIndex);
    void HideBigGallery();
    bool IsBigGalleryShown() const;
    void ThumbLoaded(const std::string& imageId);
    void ImageLoaded(const std::string& imageId);
    void PopulateGallery();

    /// The part of the screen that the panel leaves free once open, in pixels from the bottom left: where the scene
    /// frames the body. Known before the panel first opens.
    Engine::Rect FreeArea() const;

    /// As a menu button does.
    void OnButtonClick(const std::string& name);
    const std::string& SelectedItem() const { return _selectedItem; }
    /// Null without an atlas template.
    Control* AtlasView() const { return _atlasView; }
    /// The solar system whose selected body the panel shows, handed by the interface that loads the panel; none in a
    /// spacecraft scene, where the interior and the atlas have nothing to act on.
    void SetScene(SolarSystem* scene);

    PanelAnchorType PanelAnchorX() const override { return PanelAnchorType::Custom; }
    void UpdateAppearanceProgress(float progress) override { _appearanceProgress = progress; }
    void OnBackButtonPressed() override;
    void OnEnableImplOrvane() override;
    void OnDisableImplOrvane() override;

private:
    static void Build(Engine::SceneObject& root);

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void OnLayout() override;
    void DidClose() override;

    PhoneSliderLayout* Slider() const;
    void DoInit();
    void UpdateOnEnabled();
    void PrepareWebView(Interface::WebView& view, std::string_view name) const;
    void UpdateMenuItems();
    void InfoItemOpen(const std::string& item) const;
    Interface::WebView* GetWebForButtonName(std::string_view name) const;
    void AddGalleryItem();
    void UpdateTitle() const;
    /// Of the fact strip without the safe area, in points: taller when the screen is upright.
    static float FactHeight();
    void ShortFactsLayout();
    void ShowThumbnailLists(bool shown) const;

    /// The device's, made with the template.
    std::unique_ptr<InfoLayout> _layout;
    Handle<Control> _navigationBar, _navigationBarSafeZoneControl;
    Handle<Control> _factView, _factViewSafeZoneControl;
    Handle<Interface::SpriteText> _factText;
    Handle<Control> _bigGallery;
    Handle<BigGalleryList> _bigGalleryList;
    Handle<Control> _atlasView;
    Handle<SolarSystem> _scene;
    Handle<Interface::WebView> _webGenInfo, _webFigures, _webWiki, _webInterior;
    std::vector<Handle<Interface::WebView>> _webViewList;

    float _appearanceProgress = 0;
    InfoProvider* _infoProvider = nullptr;
    std::string _selectedItem;
    bool _initialized = false;
};

} // namespace Orvane::Skyloom
