// The template of the info panel, with the parts of both layouts; only the device's layout is made, and its parts
// are the ones switched on.
#include "engine/scene/scene.h"
#include "ui/builder.h"
#include "ui/containers/clipping_panel.h"
#include "ui/containers/safe_zone_control.h"
#include "ui/controls/button.h"
#include "ui/web/web_view.h"
#include "views/info/big_gallery_list.h"
#include "views/info/gallery_h_list.h"
#include "views/info/gallery_v_list.h"
#include "views/info/info_provider.h"
#include "views/info/info_view.h"
#include "views/info/phone_slider_layout.h"
#include "views/info/tablet_accordion_layout.h"

using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

/// In points.
constexpr float ACCORDION_WIDTH = 300, SIDE_MENU_WIDTH = 64, SLIDE_BUTTON_WIDTH = 32;
/// Above the thumbnails' camera and the scrim's, so that the viewer's pictures are drawn over everything.
constexpr int VIEWER_DEPTH = 65;
/// In front of the panel's other parts.
constexpr float VIEWER_Z = 50;

// The item is the provider's name without the "Menu" prefix, which AddMenuButton puts in front.
struct MenuEntry {
    std::string_view item, icon;
};
constexpr MenuEntry MENU_ENTRIES[] = {
    {"Object", "Icons/Sparkle"}, {"GenInfo", "Icons/Info"},    {"Figures", "Icons/Chart"}, {"Interior", "Icons/Layers"},
    {"Atlas", "Icons/Location"}, {"Gallery", "Icons/Picture"}, {"Wiki", "Icons/Globe"}};

// The child names "icon", "text" and "selection" are what InfoView looks up to recolour and mark
// the chosen entry. The buttons are all made at the top of their container, and the layout stacks
// them later. The label starts empty because OnCreate fills in the localized name.
Node<Button> AddMenuButton(Under parent, const MenuEntry& entry, bool withText) {
    const Node button =
        Add<Button>(parent, "Menu" + std::string(entry.item)).FillX().Top(0).Height(InfoView::MENU_HEADER_HEIGHT);
    DressRow(button);
    AddBox(button, "selection", "Selected", 8).Fill(4).Hidden();
    const Node icon = AddSprite(button, "icon", entry.icon, "PanelContentInterface");
    if (withText) {
        icon.Left(MARGIN);
        AddLabel(button, "text", "", "FontRow", "PanelContentInterface").FillX(56, MARGIN);
        AddSeparator(button).FillX(MARGIN, 0);
    }
    return button;
}

// Both layouts get views of the same names under different parents, and InfoView finds the right
// set through its layout's content container. In the accordion they start with no height, as a
// page there unfolds below its header.
void AddWebViews(Under parent, bool accordion) {
    for (const char* name : {"WebGenInfo", "WebFigures", "WebWiki", "WebInterior"}) {
        const Node view = Add<WebView>(parent, name).Fill().TakesInput().Hidden();
        if (accordion)
            view.FillX().Top(0).Height(0);
    }
}

// The glass belongs to the bar itself and so reaches the screen's edges, while the button and
// title sit in the safe zone. Both handles are returned through the reference parameters.
void BuildNavigationBar(const Node<InfoView>& root, Handle<Control>& bar, Handle<Control>& safeZone) {
    const Node navigation = Add(root, "NavigationBar").FillX().Top(0).Height(BAR_HEIGHT);
    AddGlass(navigation);
    AddSeparator(navigation);
    const Node zone = Add<SafeZoneControl>(navigation, "SafeZone").Fill();
    zone->Automatic = true;
    AddIconButton(zone, "BackButton", "Icons/Back").Left(6);
    // Equal margins on both sides keep the title in the middle of the bar, though there is a
    // button at the left only. A long title shrinks instead of running over it.
    AddLabel(zone, "InfoTitle", "", "FontTitle").FillX(BAR_HEIGHT + 8, BAR_HEIGHT + 8).Centered().ShrinksTo(14);
    bar = navigation;
    safeZone = zone;
}

} // namespace

void InfoView::RegisterTemplates() {
    Engine::Scene::RegisterTemplate(std::string("Prefabs/Interface/") + TEMPLATE, Build);
}

// Makes the parts of both layouts, hands the device's set to its layout object and stores the
// shared parts in the view's handles. As a static member it can fill those private fields before
// OnCreate uses them.
void InfoView::Build(SceneObject& root) {
    const Node view = Attach<InfoView>(root).Fill();
    view->NotificationTag = "info";
    BuildNavigationBar(view, view->_navigationBar, view->_navigationBarSafeZoneControl);

    // The tablet: the accordion at the left, standing on the strip of thumbnails.
    const Node accordion = Add(view, "AccordionView").Left(0).Width(ACCORDION_WIDTH).FillY(BAR_HEIGHT, 0);
    AddGlass(accordion);
    // Five of the seven entries: on the tablet the short facts and the gallery have strips of
    // their own and need no header.
    for (const MenuEntry& entry : MENU_ENTRIES)
        if (entry.item != "Object" && entry.item != "Gallery")
            AddMenuButton(accordion, entry, true);
    AddWebViews(accordion, true);

    // The 6 extra points are the margins of 3 above and below the list.
    const Node scroller = Add(view, "GalleryScroller").FillX().Bottom(0).Height(InfoProvider::ThumbSize().y + 6);
    AddGlass(scroller);
    AddSeparator(scroller).Top(0);
    const Node strip = AddList<GalleryHList>(scroller, "GalleryList").FillY(3, 3);
    strip->Dimension = 0;
    const TabletAccordionLayout::Parts tablet{
        .accordionView = accordion, .galleryScroller = scroller, .galleryHList = strip};

    // The phone: the side menu, and the slider that comes in from the right.
    const Node menu = Add(view, "MenuPanel").Left(0).Width(SIDE_MENU_WIDTH).FillY(BAR_HEIGHT, 0);
    AddGlass(menu);
    // Fixed to the right edge at a constant width. When the menu is widened by the left inset, the
    // added space falls to the left of the buttons.
    const Node menuZone = Add<SafeZoneControl>(menu, "SafeZone").Right(0).Width(SIDE_MENU_WIDTH).FillY();
    menuZone->Automatic = true;
    // The phone gets all seven entries, as icons without text.
    for (const MenuEntry& entry : MENU_ENTRIES)
        AddMenuButton(menuZone, entry, false);

    // A starting width; the layout later fits the slider to the screen.
    const Node slider = Add(view, "SliderPanel").Right(0).Width(ACCORDION_WIDTH).FillY(BAR_HEIGHT, 0);
    // Lies at the slider's left edge, the part that remains in view when the slider is closed, so
    // the button can be reached to open it again.
    const Node slideStrip = Add(slider, "SlideButtonView").Left(0).Width(SLIDE_BUTTON_WIDTH).FillY();
    const Node slideButton = Add<Button>(slideStrip, "SlideButton").Fill().TakesInput();
    AddGlass(slideButton, "background", 0);
    AddSprite(slideButton, "arrow", "Icons/Back", "MainInterface");
    // Begins where the button strip ends, so the two do not overlap.
    const Node main = Add(slider, "MainView").FillX(SLIDE_BUTTON_WIDTH, 0).FillY();
    AddGlass(main);
    const Node mainZone = Add<SafeZoneControl>(main, "SafeZone").Fill();
    mainZone->Automatic = true;
    // UpdateSliderActiveView recognises this line by its name and leaves it on when it switches
    // pages; renaming it would make it vanish.
    AddFill(mainZone, "border", "Separator").Left(0).Width(1).FillY();
    AddWebViews(mainZone, false);
    const Node grid = AddList<GalleryVList>(mainZone, "GalleryList").Fill(8);
    // Like the web views, the grid stays off until its item is chosen.
    grid.Hidden();
    const PhoneSliderLayout::Parts phone{.menuPanel = menu,
                                         .menuPanelSafeZoneControl = menuZone,
                                         .sliderPanel = slider,
                                         .slideButtonView = slideStrip,
                                         .mainView = main,
                                         .mainViewSafeZoneControl = mainZone,
                                         .slideButton = slideButton,
                                         .galleryVList = grid};

    // The other layout's parts stay in the tree, switched off.
    if (IsPhone()) {
        // The choice is made once, while the template is built, and InfoView::Slider later depends
        // on the type made here.
        view->_layout = std::make_unique<PhoneSliderLayout>(phone);
        accordion.Hidden();
        scroller.Hidden();
    } else {
        view->_layout = std::make_unique<TabletAccordionLayout>(tablet);
        menu.Hidden();
        slider.Hidden();
    }

    // The short facts: a tap shows another.
    const Node facts = Add(view, "FactView").FillX().Bottom(0).Height(80);
    // A starting height, replaced in ShortFactsLayout by the one for the screen's orientation.
    const Node factZone = Add<SafeZoneControl>(facts, "SafeZone").FillX().Bottom(0).Height(80);
    factZone->Automatic = true;
    AddGlass(factZone, "background", 12);
    AddSprite(factZone, "icon", "Icons/Sparkle", "MainInterface").Left(MARGIN);
    view->_factText =
        AddLabel(factZone, "FactText", "", "FontBody", "TextBody").FillX(56, MARGIN).FillY(8, 8).Wrapped();
    // Spans the whole strip, including the part below the safe zone, so a tap anywhere on it
    // counts. OnCreate finds it by this name.
    Add<Button>(facts, "Button").Fill().TakesInput();
    view->_factView = facts;
    view->_factViewSafeZoneControl = factZone;

    // The viewer covers the whole panel, in front of everything.
    const Node viewer = Add(view, "BigGallery").Fill().Z(-VIEWER_Z);
    AddFill(viewer, "ground", "Header").Alpha(0.94f).OnLayer("Navigation");
    const Node clipping = Add<ClippingPanel>(viewer, "ClippingPanel").Fill();
    // The same layer name is given to the list below. The two must agree, or the pictures would
    // not be drawn through this clipping panel.
    clipping->layerName = "List3";
    clipping->depth = VIEWER_DEPTH;
    const Node pictures = AddList<BigGalleryList>(viewer, "BigGalleryList");
    pictures->Dimension = 0;
    pictures->clippingLayer = "List3";
    pictures->clippingPanel = clipping;
    // The viewer is left switched on here; OnCreate switches it off once its list has been
    // connected.
    view->_bigGallery = viewer;
    view->_bigGalleryList = pictures;
}

} // namespace Orvane::Skyloom
