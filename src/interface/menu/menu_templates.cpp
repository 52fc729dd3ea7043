/*
 * Registers builders that assemble the menu's panel, its special rows and its icons from code.
 * Each builder receives a fresh root object and adds named children to it. Those names are a
 * contract: NewMenuView finds "Pages" and "ListClippingPanel" by them, and a tab's name is the
 * value its setting is stored under. RegisterMenuTemplates has to run before the menu is made,
 * since creating a control from an unknown template throws.
 */
#include "interface/menu/menu_templates.h"

#include "engine/scene/scene.h"
#include "interface/menu/items/rate_menu_item.h"
#include "interface/menu/new_menu_view.h"
#include "ui/builder.h"
#include "ui/containers/clipping_panel.h"
#include "ui/containers/safe_zone_control.h"
#include "ui/controls/tab_control.h"
#include "ui/lists/list_item.h"

namespace Orvane::Interface::Menu {
namespace {

/// In points.
constexpr float BIG_ROW_HEIGHT = 80, TABS_HEIGHT = 40, ICON_SIZE = 24;

/// Each is the sprite "Icons/<name>".
constexpr const char* ICONS[] = {"Book",     "Glasses",  "Globe", "Help",  "Info",  "Language",
                                 "Link",     "Location", "Mail",  "Music", "News",  "Screen",
                                 "Settings", "Share",    "Sound", "Star",  "Touch", "Mouse"};

void Register(const std::string& name, Engine::Scene::TemplateBuilder builder) {
    Engine::Scene::RegisterTemplate("Prefabs/Interface/" + name, std::move(builder));
}

// Pages are added under "Pages" later. Lists and title bars are clipped by separate panels, so
// rows scrolling up are cut at the lower edge of the bar, BAR_HEIGHT from the top.
void BuildPanel(SceneObject& root) {
    const Node panel = Attach<NewMenuView>(root).Left(0).FillY();
    panel->NotificationTag = "menu";
    Engine::Scene::Instantiate("Prefabs/Interface/PanelShadow", &root);
    AddGlass(panel);
    const Node pages = Add<SafeZoneControl>(panel, "Pages").Fill();
    pages->Automatic = true;
    pages->ForcedBottomSafeZone = SafeZoneControl::ForcedState::ForcedDisabled;
    Add<ClippingPanel>(pages, "ListClippingPanel").FillX().FillY(BAR_HEIGHT, 0);
    Add<ClippingPanel>(pages, "BarClippingPanel").FillX().Top(0).Height(BAR_HEIGHT)->layerName = NewMenuTab::BAR_LAYER;
}

// The caption covers 6 to 28 points from the top. The tabs end 10 above the bottom of the 80-point
// row and so cover 30 to 70, which leaves a gap of 2. Changing one height means checking the
// others.
Node<Control> AttachTabRow(SceneObject& root, std::string_view caption, const std::vector<TabCaption>& tabs) {
    const Node row = Attach(root).FillX().Height(BIG_ROW_HEIGHT);
    AddLabel(row, "Text", caption, "FontSmall", "TextSecondary").FillX(MARGIN, MARGIN).Top(6).Height(22);
    AddTabs(row, "Tabs", tabs).FillX(MARGIN, MARGIN).Bottom(10).Height(TABS_HEIGHT);
    return row;
}

// The notice has the same margins, bottom and height as the tabs and so lies exactly over them.
// Both are built here, and this builder hides neither.
void BuildExternalScreenRow(SceneObject& root) {
    const Node row = AttachTabRow(root, "%%SECOND_SCREEN*menu%%",
                                  {{"Mirroring", "%%MIRRORING*menu%%"}, {"TwoDisplays", "%%TWO_DISPLAYS*menu%%"}});
    const Node notice = Add(row, "Disconnected").FillX(MARGIN, MARGIN).Bottom(10).Height(TABS_HEIGHT);
    AddSprite(notice, "icon", "Icons/Screen", "TextDisabled").Left(0);
    AddLabel(notice, "Text", "%%NOT_CONNECTED*menu%%", "FontBody", "TextSecondary").FillX(ICON_SIZE + 12, 0);
}

void BuildRateRow(SceneObject& root) {
    constexpr float STAR_WIDTH = 38;
    const Node row = Attach<ListItem>(root).FillX().Height(BIG_ROW_HEIGHT);
    AddLabel(row, "Text", "", "FontRow").Top(4).Height(28);
    // The box is as wide as all stars together, and star i starts at i * 38 points, so "star2"
    // begins at 76. The names count from 0.
    const Node stars =
        Add(row, "Stars").Left(MARGIN / 2).Bottom(4).Size(RateMenuItem::STAR_COUNT * STAR_WIDTH, TOUCH_SIZE);
    for (int i = 0; i < RateMenuItem::STAR_COUNT; ++i)
        AddIconCheckBox(stars, "star" + std::to_string(i), "Shapes/StarOff", "Shapes/StarOn")
            .Left(float(i) * STAR_WIDTH)
            .Width(STAR_WIDTH);
    AddTextButton(row, "ButtonSubmit", "%%SUBMIT_RATING*menu%%").Right(MARGIN).Bottom(6).Width(120);
    AddSeparator(row);
}

// The root gets no height here; the text stands 8 points above its bottom edge, wherever that
// comes to be.
void BuildCopyright(SceneObject& root) {
    AddLabel(Attach(root).FillX(), "Text", "", "FontCaption", "TextSecondary")
        .FillX(MARGIN, MARGIN)
        .Bottom(8)
        .Height(32)
        .Centered();
}

} // namespace

void RegisterMenuTemplates() {
    Register(NewMenuView::TEMPLATE, BuildPanel);
    Register("Menu/Copyright", BuildCopyright);
    Register("ListItemRate", BuildRateRow);
    Register("NewsFeed/MenuItemCounter", [](SceneObject& root) {
        AttachLabel(root, "", "FontBody", "Accent").Right(MARGIN).Width(TOUCH_SIZE).AlignedRight();
    });

    // An empty holder, 32 by 24 points: the icon's size with 8 points to spare in width.
    Register("Menu/Icons/Icon", [](SceneObject& root) { Attach(root).Size(ICON_SIZE + 8, ICON_SIZE); });
    // Each builder captures its own copy of the name, because the loop variable is gone by the
    // time a template is built.
    for (const std::string icon : ICONS)
        Register("Menu/Icons/" + icon, [icon](SceneObject& root) { AttachSprite(root, "Icons/" + icon); });

    // "Orrery" and "Proportional" are the words that the menu controller's GetViewMode returns; a
    // tab renamed here must be renamed there too.
    Register("Settings/ViewModeItem", [](SceneObject& root) {
        AttachTabRow(root, "%%VIEW_MODE*menu%%",
                     {{"Orrery", "%%ORRERY*menu%%"}, {"Proportional", "%%PROPORTIONAL*menu%%"}});
    });
    Register("Settings/DisplayModeItem", [](SceneObject& root) {
        AttachTabRow(root, "%%DISPLAY_MODE*menu%%",
                     {{"Plain", "%%PLAIN*menu%%"}, {"Anaglyph", "%%ANAGLYPH*menu%%"}, {"3DTV", "%%3DTV*menu%%"}});
    });
    Register("Settings/ExternalScreenItem", BuildExternalScreenRow);
}

} // namespace Orvane::Interface::Menu
