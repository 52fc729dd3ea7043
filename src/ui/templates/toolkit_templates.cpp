/*
 * Builds the shared controls in code and registers them by path, so that scenes can ask for them
 * like prefabs. StartToolkit walks two tables: one pairs material names with shaders, the other
 * pairs template names with functions that dress an empty root object. The builders attach the
 * main component to that root, add named children and hand the component the parts it works with.
 * Some templates refer to others by path or name, so the strings here have to agree with the
 * table. The alerts share DressAlert, except the one for speech recognition, which has its own
 * box.
 */
#include "ui/templates/toolkit_templates.h"

#include "engine/graphics/material.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "ui/alerts/rate.h"
#include "ui/alerts/speech_recognition_alert.h"
#include "ui/controls/bubble.h"
#include "ui/controls/dynamic_label.h"
#include "ui/controls/navigation_bar.h"
#include "ui/controls/switcher.h"
#include "ui/input_root.h"
#include "ui/interface_camera.h"
#include "ui/lists/list_item.h"
#include "ui/lists/list_item_details.h"
#include "ui/sprites/simple_wait_wheel.h"
#include "ui/web/web_view.h"

#include <fmt/core.h>

namespace Orvane::Interface {
namespace {

// Several names may share a shader; each name still gets a maker of its own.
constexpr std::pair<const char*, const char*> MATERIAL_SHADERS[] = {
    {"Materials/Interface/Sprite", "Interface/Sprite"},     {"Materials/Interface/Solid", "Interface/Solid"},
    {"Materials/Interface/Glass", "Interface/Glass"},       {"Materials/Interface/Masked", "Interface/Masked"},
    {"Materials/Interface/Anaglyph", "Interface/Anaglyph"}, {"Materials/Interface/Spinner", "Interface/Spinner"},
    {"Materials/SimpleColored", "Interface/Sprite"},        {"Materials/SimpleColoredAlpha", "Interface/Sprite"},
    {"Materials/ScrollingText", "Text/Scrolling"},          {"Materials/TaggedTextWithAlpha", "Text/WithAlpha"}};

// The disabled switcher is the usual one at this alpha. A disabled row instead changes its colour
// tags and takes no input.
constexpr float DISABLED_ALPHA = 0.4f;
// Shared by both ways of building an alert, so that all of them lie at one depth.
constexpr float ALERT_Z = -500;

Node<ListItem> AttachRow(SceneObject& root, bool enabled) {
    const Node row = Attach<ListItem>(root).FillX().Height(ListItem::HEIGHT);
    DressRow(*row);
    AddLabel(row, "Text", "", "FontRow", enabled ? "PanelContentInterface" : "TextDisabled");
    // Hidden at first, so a row without a comment shows only its text.
    AddLabel(row, "Comment", "", "FontSmall", enabled ? "cellDarkTextColor" : "TextDisabled").Top(30).Hidden();
    AddSeparator(row);
    // Set for both kinds of row, so a disabled one is refused input explicitly.
    return row.TakesInput(enabled);
}

void BuildSimpleRow(SceneObject& root) {
    const Node row = Attach<ListItem>(root).FillX().Height(ListItem::HEIGHT);
    AddLabel(row, "Text", "", "FontBody", "TextBody").LineHeight(1.45f).Rich();
}

void BuildHeader(SceneObject& root) {
    const Node header = Attach(root).FillX().Height(32).Z(-2);
    AddGlass(header, "background", 0, "Header");
    AddLabel(header, "title", "", "FontSmall", "TextSecondary").FillX(MARGIN, MARGIN).Font("Medium").Tracking(0.02f);
}

Node<Switcher> AttachSwitcher(SceneObject& root) {
    constexpr float WIDTH = 44, HEIGHT = 24;
    // The control is as high as a touch needs, while the visible track is only 24 high and centred
    // in it.
    const Node switcher = Attach<Switcher>(root).Size(WIDTH, TOUCH_SIZE);
    AddBox(switcher, "normal", "Track", 12).CenterY().Height(HEIGHT);
    AddBox(switcher, "pressed", "Selection", 12).CenterY().Height(HEIGHT).Hidden();
    AddBox(switcher, "fill", "Accent", 12).CenterY().Height(HEIGHT).Alpha(0);
    // Both knobs start at the same place and have the track's height. They differ only in the
    // names of their buttons.
    for (const char* state : {"off", "on"})
        AddSprite(Add<Button>(switcher, state).Left(0).Size(HEIGHT, HEIGHT), "knob", "Shapes/Knob", "Knob");
    return switcher;
}

void BuildTitleBar(SceneObject& root) {
    const Node bar = Attach<NavigationBar>(root).FillX().Top(0).Height(BAR_HEIGHT);
    AddSeparator(bar);
    // Full paths of templates from the table below; a change of name there has to be made here
    // too.
    bar->leftObject = "Prefabs/Interface/Bar/BackButton";
    bar->centerObject = "Prefabs/Interface/Bar/Title";
}

void BuildDynamicLabel(SceneObject& root) {
    const Node label =
        Attach<DynamicLabel>(root).Bottom(MARGIN).Size(2 * DynamicLabel::BUTTON_WIDTH, TOUCH_SIZE).TakesInput();
    // Names without a folder, unlike the paths of the title bar. The table has these templates
    // under "Buttons/".
    label->LeftButtonTemplate = "LabelTarget";
    label->RightButtonTemplate = "LabelInfo";
    AddGlass(label, "background", 22);
    const Node caption = Add<Button>(label, "caption").FillY().TakesInput();
    AddLabel(caption, "text", "", "FontTitle").Centered().Tracking(0.01f);
}

/// One that DynamicLabel can narrow to nothing.
void BuildLabelButton(SceneObject& root, std::string_view icon) {
    // The same constant sets the label's width, which is exactly two such buttons.
    const Node button = Attach<Button>(root).Size(DynamicLabel::BUTTON_WIDTH, TOUCH_SIZE).TakesInput();
    AddSprite(button, "pressed", "Shapes/Disc36", "Pressed").Hidden();
    AddSprite(button, "icon", icon, "MainInterface");
}

void BuildChildButton(SceneObject& root) {
    const Node button = Attach<Button>(root).Right(MARGIN).Size(24, TOUCH_SIZE).TakesInput();
    // Both states use one icon at one place, so a press changes nothing but the colour tag.
    AddSprite(button, "normal", "Icons/Chevron", "TextSecondary").CenterX(6);
    AddSprite(button, "pressed", "Icons/Chevron", "MainInterface").CenterX(6).Hidden();
}

void BuildDetails(SceneObject& root) {
    const Node details = Attach<ListItemDetails>(root);
    // The position in this list matters. The first slot has no control, and the other two start
    // hidden.
    details->detailsControls = {nullptr, AddSprite(details, "Group", "Icons/Chevron", "TextSecondary").Hidden(),
                                AddIconButton(details, "SelectableGroup", "Icons/Next").Hidden()};
}

/// An edge line and a shadow on both sides of a side panel; the side at the screen's edge is out of sight.
void BuildPanelShadow(SceneObject& root) {
    constexpr float WIDTH = 32;
    const Node shadow = Attach(root).Fill();
    // Negative offsets put the pieces outside the panel, where they take none of its room. An edge
    // line at -1 with a width of 1 ends just where the panel begins.
    AddSprite(shadow, "left", "Shapes/FadeLeft", "Shadow").FillY().Left(-WIDTH).Alpha(0.5f);
    AddSprite(shadow, "right", "Shapes/FadeRight", "Shadow").FillY().Right(-WIDTH).Alpha(0.5f);
    AddFill(shadow, "leftEdge", "Outline").Left(-1).Width(1);
    AddFill(shadow, "rightEdge", "Outline").Right(-1).Width(1);
}

void BuildBubble(SceneObject& root) {
    const Node bubble = Attach<Bubble>(root).Size(24, 16);
    AddBox(bubble, "background", "Accent", 8);
    AddLabel(bubble, "Text", "", "FontCaption", "TextOnAccent").Centered().Font("Medium").ShrinksTo(8);
}

void BuildRate(SceneObject& root) {
    const Node rate = Attach<Rate>(root);
    // Has to come before the stars, which are added to the box made here. The extra height keeps
    // the message clear of their row.
    Templates::DressAlert(*rate, true, TOUCH_SIZE);
    // The offsets from the middle are -96, -48, 0, 48 and 96, and the order in `stars` is that of
    // the names star0 to star4.
    for (int i = 0; i < 5; ++i)
        rate->stars.push_back(
            AddIconCheckBox(*rate->boxControl, fmt::format("star{}", i), "Shapes/StarOff", "Shapes/StarOn")
                .CenterX(float(i - 2) * 48)
                .Bottom(84));
}

/// A box with a microphone above its message while listening, and an OK button below it once listening has failed.
void BuildSpeechRecognition(SceneObject& root) {
    constexpr float WIDTH = 352, HEIGHT = 216, PADDING = 24;
    const Node alert = Attach<SpeechRecognitionAlert>(root).Fill().Z(ALERT_Z).OnLayer("Alert");
    AddFill(alert, "Blocker", "Scrim");
    const Node box = Add(alert, "Box").Size(WIDTH, HEIGHT);
    AddShadow(box);
    AddBox(box, "background", "Raised", 16);
    AddFrame(box, "outline", 16);
    alert->boxControl = box;
    alert->voiceImage =
        AddSprite(box, "Microphone", "Icons/Microphone", "Accent").Size(48, 48).CenterX().Bottom(PADDING + 8);
    // The lower border leaves a strip for the button: its height and a padding on either side of
    // it.
    alert->alertText = AddLabel(box, "Text", "", "FontBody", "TextBody")
                           .FillX(PADDING, PADDING)
                           .FillY(PADDING + 8, 2 * PADDING + TOUCH_SIZE)
                           .Centered()
                           .LineHeight(1.45f)
                           .Wrapped()
                           .ShrinksTo(12);
    // With 48 on both sides the button is 352 - 96 = 256 wide.
    alert->buttonOk =
        AddTextButton(box, Alert::BUTTON_OK, "", ButtonLook::Filled).FillX(2 * PADDING, 2 * PADDING).Bottom(PADDING);
    // The caption is found by its name, "Text", and the result is used without a test, so that
    // child must exist.
    alert->buttonOkCaption =
        Node(*alert->buttonOk->GetChild<SpriteText>("Text")).FillX(2 * PADDING, 2 * PADDING).ShrinksTo(11);
}

// Plain function pointers that return nothing. The lambdas capture nothing, and they drop the node
// that AttachRow and AttachSwitcher return.
constexpr std::pair<const char*, void (*)(SceneObject&)> TEMPLATES[] = {
    {"ListItem", [](SceneObject& root) { AttachRow(root, true); }},
    {"ListItemDisabled", [](SceneObject& root) { AttachRow(root, false); }},
    {"ListItemSimple", BuildSimpleRow},
    {"ListItemDetails", BuildDetails},
    {"Header", BuildHeader},
    {"Switcher", [](SceneObject& root) { AttachSwitcher(root); }},
    {"SwitcherDisabled", [](SceneObject& root) { AttachSwitcher(root).Alpha(DISABLED_ALPHA); }},
    {"TitleBar", BuildTitleBar},
    {"Bar/BackButton", [](SceneObject& root) { DressIconButton(Attach<Button>(root).Left(6), "Icons/Back"); }},
    {"Bar/CloseButton", [](SceneObject& root) { DressIconButton(Attach<Button>(root).Right(6), "Icons/Close"); }},
    {"Bar/Title", [](SceneObject& root) { AttachLabel(root, "", "FontTitle").FillX(6, 6).Centered().ShrinksTo(14); }},
    {"DynamicLabel", BuildDynamicLabel},
    {"Buttons/LabelTarget", [](SceneObject& root) { BuildLabelButton(root, "Shapes/LabelTarget"); }},
    {"Buttons/LabelInfo", [](SceneObject& root) { BuildLabelButton(root, "Shapes/LabelInfo"); }},
    {"Buttons/ChildButton", BuildChildButton},
    {"PanelShadow", BuildPanelShadow},
    {"Alerts/Rate", BuildRate},
    {"Alerts/SpeechRecognition", BuildSpeechRecognition},
    {"Bubble", BuildBubble},
    {"WebView", [](SceneObject& root) { Attach<WebView>(root).Fill().TakesInput(); }},
    {"WaitWheel", [](SceneObject& root) { AddWaitWheel(Attach(root).Size(32, 32), "Icon"); }},
    {"Alerts/Ok", [](SceneObject& root) { Templates::DressAlert(Attach<Alert>(root), false); }},
    {"Alerts/OkCancel", [](SceneObject& root) { Templates::DressAlert(Attach<Alert>(root), true); }}};

} // namespace

// Fills in the controls that the alert works with. Without a cancel button, `buttonCancel` and its
// caption are left as they were. Titles, messages and captions start empty.
void Templates::DressAlert(Alert& alert, bool hasCancel, float extraHeight) {
    constexpr float WIDTH = 352, MAX_HEIGHT = 312, PADDING = 24, GAP = 8;
    Node(alert).Fill().Z(ALERT_Z).OnLayer("Alert");
    alert.noTitleBorder = 20;
    AddFill(alert, "Blocker", "Scrim");
    const Node box = Add(alert, "Box").Size(WIDTH, MAX_HEIGHT);
    AddShadow(box);
    AddBox(box, "background", "Raised", 16);
    AddFrame(box, "outline", 16);
    alert.boxControl = box;

    alert.titleControl = Add(box, "Title").FillX().Top(0).Height(56);
    alert.alertTitle = AddLabel(*alert.titleControl, "Text", "", "FontTitle")
                           .FillX(PADDING, PADDING)
                           .FillY(MARGIN, 0)
                           .Centered()
                           .Font("Medium")
                           .Wrapped()
                           .ShrinksTo(14);
    // Covers the whole box, the title's part included; only the text inside it has borders.
    alert.messageControl = Add(box, "Message").Fill();
    alert.alertText = AddLabel(*alert.messageControl, "Text", "", "FontBody", "TextBody")
                          .FillX(PADDING, PADDING)
                          .Top(4)
                          .Centered()
                          .LineHeight(1.45f)
                          .Wrapped()
                          .ShrinksTo(12);
    // Keeps the text above the buttons: a padding below them, their height, a padding above them,
    // and the room asked for.
    alert.alertText->BorderMin.y = 2 * PADDING + TOUCH_SIZE + extraHeight;

    // Half the box and half the gap: (352 + 8) / 2 = 180. Cancel runs from 24 to 172 and OK from
    // 180 to 328, so both are 148 wide with 8 between them.
    const float half = (WIDTH + GAP) / 2;
    if (hasCancel) {
        alert.buttonCancel = AddTextButton(box, Alert::BUTTON_CANCEL, "").FillX(PADDING, half).Bottom(PADDING);
        alert.buttonCancelCaption =
            Node(*alert.buttonCancel->GetChild<SpriteText>("Text")).FillX(GAP, GAP).ShrinksTo(11);
    }
    // Placed in the right half even when it is the only button.
    alert.buttonOk = AddTextButton(box, Alert::BUTTON_OK, "", ButtonLook::Filled).FillX(half, PADDING).Bottom(PADDING);
    // A lone button is as wide as its caption and these borders.
    const float border = hasCancel ? GAP : 2 * PADDING;
    alert.buttonOkCaption = Node(*alert.buttonOk->GetChild<SpriteText>("Text")).FillX(border, border).ShrinksTo(11);
}

void StartToolkit() {
    Engine::Application::Current().SetInputStage(InputRoot::Pump);
    // The builders name their layers, as in OnLayer("Alert"), so the names are given before
    // anything is built.
    InterfaceLayers::Name();
    // What is registered is a maker, not a material. It copies the shader's pointer out of the
    // loop's binding, as it may run after the loop; the pointer is to a literal and stays good.
    for (const auto& [name, shader] : MATERIAL_SHADERS)
        Engine::Material::Register(name, [shader = shader] { return Engine::Material::Create(shader); });
    // The constants in Templates spell out these full paths, so a template that has one must be
    // renamed in both places.
    for (const auto& [name, builder] : TEMPLATES)
        Engine::Scene::RegisterTemplate(std::string("Prefabs/Interface/") + name, builder);
}

} // namespace Orvane::Interface
