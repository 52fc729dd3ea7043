/// The full-screen info panel of the selected object: a menu of the items that exist for it (short facts, overview,
/// figures, interior, atlas, gallery, encyclopedia article), the chosen item's content, a strip with one short fact,
/// the gallery, and over everything the full-screen picture viewer.
///
/// One template serves two layouts. A phone has a side menu and a slider that brings one content view in from the
/// right, with the fact strip along the bottom while the slider is away. A tablet, and so the desktop, has an
/// accordion at the left in which the chosen entry opens below its header, the fact strip at the top right and the
/// gallery as a strip of thumbnails along the bottom. The panel moves its parts itself from its open progress.
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "ui/panels/panel.h"

#include <map>

namespace Orvane::Interface {
class Button;
class SpriteText;
class WebView;
} // namespace Orvane::Interface

namespace Orvane::Skyloom {

class BigGalleryList;
class GalleryHList;
class GalleryVList;
class InfoProvider;

enum class SliderState { OPENED, CLOSED, HIDDEN, OPEN2HIDE, OPEN2CLOSE, CLOSE2HIDE, HIDE2OPEN, CLOSE2OPEN, HIDE2CLOSE };

class InfoView final : public Interface::Panel {
public:
    using Control = Interface::Control;
    using PanelAnchorType = Interface::PanelAnchorType;
    template <class T>
    using Handle = Engine::Handle<T>;

    /// After "Prefabs/Interface/".
    static constexpr const char* TEMPLATE = "Info/InfoView";
    /// Seconds of every slider and accordion movement.
    static constexpr float ANIMATION_DURATION = 0.3f;
    /// Points by which the phone's slider overlaps the side menu.
    static constexpr float SLIDER_PANEL_OVERLAP = 2;
    /// Of a menu entry, in points.
    static constexpr float MENU_HEADER_HEIGHT = 48;
    static void RegisterTemplates();

    /// With the name of the pressed menu button.
    Engine::Event<const std::string&> OnInfoItemOpen;

    static bool IsPhone();
    /// For the atlas page, once a feature has been chosen.
    void CloseSlider(bool animated);
    void OpenSlider(bool animated);
    void HideSlider(bool animated);
    void CloseAndOpenSlider();
    SliderState State() const { return _sliderState; }

    void ShowBigGallery(int imageIndex);
    void HideBigGallery();
    bool IsBigGalleryShown() const;
    void ThumbLoaded(const std::string& imageId);
    void ImageLoaded(const std::string& imageId);
    void PopulateGallery();

    /// As a menu button does.
    void OnButtonClick(const std::string& name);
    const std::string& SelectedItem() const { return _selectedItem; }
    /// Null without an atlas template.
    Control* AtlasView() const { return _atlasView; }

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

    Control& MenuContainer() const;
    Control& ContentContainer() const;
    void DoInit();
    void UpdateOnEnabled();
    void PrepareWebView(Interface::WebView& view, std::string_view name) const;
    void UpdateMenuItems();
    void MenuButtonClicked(const std::string& name);
    void AccordionButtonClicked(const std::string& name);
    void InfoItemOpen(const std::string& item) const;
    Interface::WebView* GetWebForButtonName(std::string_view name) const;
    void SetSelectedControl(Control* control);
    void AddGalleryItem();
    void UpdateTitle() const;
    void ShowThumbnailLists(bool shown) const;

    // The geometry and the slider, in info_view_layout.cpp.
    void SliderLayout();
    void MenuLayout();
    void ShortFactsLayout();
    float CalcSlideButtonViewWidthWhenClosed() const;
    void UpdateSliderActiveView() const;
    void OnSlideButton();
    /// Starts a movement of the slider from where it is.
    void MoveSlider(SliderState during, float target, bool animated, std::function<void()> finish);
    float SliderRestPosition(SliderState state) const;
    void TurnSlideButton(float degrees) const;

    Handle<Control> _navigationBar, _navigationBarSafeZoneControl;
    Handle<Control> _sliderPanel, _menuPanel, _menuPanelSafeZoneControl;
    Handle<Control> _accordionView;
    Handle<Control> _slideButtonView, _mainView, _mainViewSafeZoneControl;
    Handle<Control> _galleryScroller;
    Handle<Control> _factView, _factViewSafeZoneControl;
    Handle<Interface::SpriteText> _factText;
    Handle<Interface::Button> _slideButton;
    Handle<Control> _bigGallery;
    Handle<BigGalleryList> _bigGalleryList;
    Handle<GalleryHList> _galleryHList;
    Handle<GalleryVList> _galleryVList;
    Handle<Control> _atlasView;
    Handle<Interface::WebView> _webGenInfo, _webFigures, _webWiki, _webInterior;
    std::vector<Handle<Interface::WebView>> _webViewList;
    Handle<Control> _controlSelected, _controlUnselected;
    Handle<Control> _activeSliderView;

    float _baseSlideButtonViewWidth = 0, _baseMainViewBorderMinX = 0;
    float _sliderPosBegin = 0, _sliderPosEnd = 0, _sliderProgress = 0;
    MathLib::AnimatedFloat _switchAnimation;
    float _appearanceProgress = 0;
    /// The menu buttons to lay out, by their item's place among the available items.
    std::map<int, Handle<Control>> _menuDict;
    Engine::Vector2 _infoSize;
    InfoProvider* _infoProvider = nullptr;
    std::string _selectedItem, _prevItem;
    SliderState _sliderState = SliderState::HIDDEN;
    bool _initialized = false;
};

} // namespace Orvane::Skyloom
