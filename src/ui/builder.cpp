/*
 * Composes interface controls from smaller ones, from tinted sprites and labels up to sliders,
 * tabs and search bars. The Dress functions furnish a control that already exists, while the Add
 * functions make the child and then furnish it, often through a Dress function. Parts are found
 * again by names such as "normal", "pressed" and "icon", so a renamed child must be renamed where
 * it is looked up too. The order of adding decides what is drawn on top, and a later placement on
 * an axis replaces the earlier one.
 */
#include "ui/builder.h"

#include "engine/base/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "ui/controls/edit_text.h"
#include "ui/controls/range_slider.h"
#include "ui/controls/slider.h"
#include "ui/controls/switcher.h"
#include "ui/controls/tab_control.h"
#include "ui/interface_camera.h"
#include "ui/sprites/simple_wait_wheel.h"
#include "ui/templates/toolkit_templates.h"

namespace Orvane::Interface {
namespace {

// Half of TOUCH_SIZE, 22, which gives a button of that height fully round ends.
constexpr int ROUND = int(TOUCH_SIZE / 2);
constexpr int BUTTON_RADIUS = 8;
constexpr float TRACK_HEIGHT = 4;

// The radius picks the image and also sets the borders, so the corners keep their shape while the
// middle stretches: "Round" with 8 loads "Shapes/Round8" and gets borders of 8. Radius 0 uses the
// plain "Shapes/Solid". Size(0, 0) drops the size taken from the texture, so a caller that
// replaces the fill on an axis must give a size there.
Node<Sprite9> AddSliced(Under parent, std::string name, std::string_view shape, int radius, std::string_view colorTag,
                        std::string_view material = "Sprite") {
    const std::string image = radius > 0 ? fmt::format("Shapes/{}{}", shape, radius) : "Shapes/Solid";
    const Node sprite = AddSprite<Sprite9>(parent, std::move(name), image, colorTag, material).Fill().Size(0, 0);
    sprite->SetBorders(float(radius));
    return sprite;
}

/// The children "normal<suffix>" and "pressed<suffix>".
void AddThumb(Under slider, const std::string& suffix) {
    AddSprite(slider, "normal" + suffix, "Shapes/Knob", "Knob");
    const Node pressed = Add(slider, "pressed" + suffix).Size(18, 18).Hidden();
    // The halo is added before the knob, which is thus drawn over it.
    AddSprite(pressed, "halo", "Shapes/Halo", "Selection");
    AddSprite(pressed, "knob", "Shapes/Knob", "Knob");
}

template <class T>
Node<T> AttachTrack(SceneObject& object) {
    const Node slider = Attach<T>(object).FillX(MARGIN, MARGIN).Height(TOUCH_SIZE);
    AddBox(slider, "background", "Track", 2).CenterY().Height(TRACK_HEIGHT);
    // Left replaces the horizontal fill of AddBox, so the accent bar starts with no width at the
    // left end, over the background.
    AddBox(slider, "track", "Accent", 2).Left(0).CenterY().Height(TRACK_HEIGHT);
    return slider;
}

} // namespace

void BuilderDetail::SetLayer(SceneObject& object, std::string_view layerName) {
    object.SetLayerRecursively(Engine::Layers::Find(layerName));
}

void BuilderDetail::JoinInterface(SceneObject& object) {
    // Only layer 0 is replaced, so an object that already has another layer keeps it.
    if (object.Layer() == 0)
        object.SetLayer(InterfaceLayers::INTERFACE);
}

void BuilderDetail::DressSprite(SpriteBase& sprite, std::string_view image, std::string_view colorTag,
                                std::string_view material) {
    sprite.CheckMesh();
    sprite.SetMaterialAsync(Engine::Material::Load(fmt::format("{}/{}", SpriteBase::MATERIAL_FOLDER, material)));
    if (!colorTag.empty())
        Node(sprite).Tint(colorTag);
    // Without an image the material and tint are set, but the size stays as it was, so the caller
    // has to place or size the sprite.
    if (image.empty())
        return;
    float scale = 1;
    const TexturePtr texture =
        SpriteBase::AppropriateResource(image, SpriteBase::TEXTURE_FOLDER, sprite.PixelScale(), scale);
    if (!texture)
        return Engine::Log::Error("There is no interface sprite \"{}\"", image);
    // The size is in points, not pixels: a texture of 88 by 88 with a scale of 2 makes a control
    // of 44 by 44. A missing texture leaves the size alone.
    sprite.DesignSize = Vector2{float(texture->Width()), float(texture->Height())} / scale;
    sprite.SetTextureAsync(SpriteBase::TEXTURE_FOLDER, image);
}

void BuilderDetail::DressLabel(SpriteText& label, std::string_view text, std::string_view sizeTag,
                               std::string_view colorTag) {
    label.TextMesh();
    Node(label).Tint(colorTag);
    label.characterSizeTag = sizeTag;
    label.SetBaseCharacterSize(float(UIUtils::StyleFontSize(sizeTag)));
    // Room for one line: a character size of 20 gives 26 before EvenSize. The width is left to the
    // placement.
    label.DesignSize.y = label.EvenSize(label.BaseCharacterSize() * 1.3f);
    label.SetText(SpriteText::LocalizeString(text));
}

Node<Sprite> AddFill(Under parent, std::string name, std::string_view colorTag) {
    const Node fill = AddSprite(parent, std::move(name), "", colorTag, "Solid").Fill();
    fill->uv_size = Vector2::One();
    return fill;
}

Node<Sprite9> AddBox(Under parent, std::string name, std::string_view colorTag, int radius) {
    return AddSliced(parent, std::move(name), "Round", radius, colorTag);
}

Node<Sprite9> AddFrame(Under parent, std::string name, int radius, std::string_view colorTag) {
    return AddSliced(parent, std::move(name), "Frame", radius, colorTag);
}

Node<Sprite9> AddGlass(Under parent, std::string name, int radius, std::string_view colorTag) {
    const Node glass = AddSliced(parent, std::move(name), "Round", radius, colorTag, "Glass");
    // The outline is a child of the glass, so it follows its size and is drawn over it.
    if (radius > 0)
        AddFrame(glass, "outline", radius);
    return glass;
}

Node<Sprite9> AddShadow(Under parent) {
    // Negative insets reach beyond the parent, further below than above, so the shadow seems to
    // fall downwards. A parent of 200 by 100 gets a shadow of 264 by 164.
    const Node shadow = AddSprite<Sprite9>(parent, "shadow", "Shapes/Shadow", "Shadow").FillX(-32, -32).FillY(-24, -40);
    shadow->SetBorders(47);
    return shadow;
}

Node<Sprite> AddSeparator(Under parent, std::string name) {
    // Bottom replaces only the vertical fill, so the line still spans the parent's width.
    return AddFill(parent, std::move(name), "Separator").Bottom(0).Height(1);
}

// The background is a separate child and not one of the two button states. Looks other than Filled
// get an empty "normal", so that the lookup below finds one. Both states must exist before
// SetButtonStates, and icons or captions are added after this call so that they are drawn over
// them.
void DressButton(Button& button, ButtonLook look, int radius) {
    if (look == ButtonLook::Glass)
        AddGlass(button, "background", radius);
    if (look == ButtonLook::Outlined)
        AddFrame(button, "background", radius, "Track");
    if (look == ButtonLook::Filled)
        AddBox(button, "normal", "Accent", radius);
    else
        Add(button, "normal").Fill();
    AddBox(button, "pressed", look == ButtonLook::Filled ? "AccentPressed" : "Pressed", radius).Hidden();
    button.SetButtonStates(button.Object().Find("normal"), button.Object().Find("pressed"));
    button.SetMouseControl(true);
}

void DressIconButton(Button& button, std::string_view icon, ButtonLook look) {
    button.DesignSize = {TOUCH_SIZE, TOUCH_SIZE};
    DressButton(button, look, ROUND);
    AddSprite(button, "icon", icon, look == ButtonLook::Filled ? "TextOnAccent" : "Icon");
}

void DressTextButton(Button& button, std::string_view text, ButtonLook look) {
    DressButton(button, look, look == ButtonLook::Glass ? ROUND : BUTTON_RADIUS);
    const char* color = look == ButtonLook::Filled ? "TextOnAccent" : look == ButtonLook::Plain ? "Accent" : "Text";
    const Node label =
        AddLabel(button, "Text", text, "FontBody", color).FillX(MARGIN, MARGIN).Centered().Font("Medium");
    // Measured after the font is set, since the weight changes the width, and from the label's own
    // text, which is already localized. A text 80 wide gives a button of 80 + 48 = 128; the
    // label's two margins take 32 of that, which leaves 16 to spare.
    button.DesignSize = {label->EvenSize(label->GetTextSizeSimple(label->Text()).x) + 3 * MARGIN, TOUCH_SIZE};
}

// Makes no "normal" child, but uses one that the row already has. Call it before adding the row's
// content, or the highlight is drawn over that content.
void DressRow(Button& row) {
    AddFill(row, "pressed", "Pressed").Hidden();
    row.SetButtonStates(row.Object().Find("normal"), row.Object().Find("pressed"));
    row.SetMouseControl(true);
}

Node<Button> AddIconButton(Under parent, std::string name, std::string_view icon, ButtonLook look) {
    const Node button = Add<Button>(parent, std::move(name));
    DressIconButton(button, icon, look);
    return button;
}

Node<Button> AddTextButton(Under parent, std::string name, std::string_view text, ButtonLook look) {
    const Node button = Add<Button>(parent, std::move(name));
    DressTextButton(button, text, look);
    return button;
}

Node<CheckBox> AddIconCheckBox(Under parent, std::string name, std::string_view offIcon, std::string_view onIcon) {
    const Node box = Add<CheckBox>(parent, std::move(name)).Size(TOUCH_SIZE, TOUCH_SIZE);
    DressButton(*box, ButtonLook::Plain, ROUND);
    AddSprite(box, "off", offIcon, "TextSecondary");
    // Hidden at first, so a new box shows its "off" sprite.
    AddSprite(box, "on", onIcon, "Accent").Hidden();
    return box;
}

Node<TabControl> AddTabs(Under parent, std::string name, const std::vector<TabCaption>& tabs) {
    constexpr float INSET = 4;
    const Node bar = Add<TabControl>(parent, std::move(name)).FillX().Height(TOUCH_SIZE);
    // Against a design as many points wide as there are tabs, a tab one point wide stretches to its share.
    bar->InitialSize = {float(tabs.size()), TOUCH_SIZE};
    AddBox(bar, "background", "Field", BUTTON_RADIUS).FillY(INSET, INSET);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Left and Width count in tabs here. With three tabs in a bar 300 wide, the second one
        // starts at 100 and is 100 wide.
        const Node tab = Add<CheckBox>(bar, tabs[i].name).FillY().Left(float(i)).Width(1);
        // Has to follow Left, which sets this anchor to MIN_SIDE.
        tab->Anchor[0] = RATIO;
        AddBox(tab, "pressed", "Field", BUTTON_RADIUS).FillY(INSET, INSET).Hidden();
        const Node off = Add(tab, "off").FillY(INSET, INSET).FillX();
        AddLabel(off, "Text", tabs[i].text, "FontSmall", "TextBody")
            .FillX(4, 4)
            .Centered()
            .Font("Medium")
            .ShrinksTo(10);
        // The selected face has its own label, because its colour differs. Code that changes a
        // tab's caption has to change both labels.
        const Node on = AddBox(tab, "on", "Selected", BUTTON_RADIUS).FillY(INSET, INSET).Hidden();
        AddFrame(on, "outline", BUTTON_RADIUS, "Selection");
        AddLabel(on, "Text", tabs[i].text, "FontSmall", "MainInterface")
            .FillX(4, 4)
            .Centered()
            .Font("Medium")
            .ShrinksTo(10);
        bar->Hook(tab);
    }
    return bar;
}

Node<Switcher> AddSwitcher(Under parent, std::string name) {
    return Node(*Engine::Scene::Instantiate<Switcher>(Templates::SWITCHER, &parent.object,
                                                      [&](SceneObject& root) { root.SetName(std::move(name)); }));
}

Node<Slider> AddSlider(Under parent, std::string name) {
    // The callback adds the track and the thumb within Build, and GetComponent below relies on the
    // slider attached there.
    SceneObject& root = Engine::Scene::Build(std::move(name), &parent.object,
                                             [](SceneObject& object) { AddThumb(AttachTrack<Slider>(object), ""); });
    return Node(*root.GetComponent<Slider>());
}

Node<RangeSlider> AddRangeSlider(Under parent, std::string name) {
    SceneObject& root = Engine::Scene::Build(std::move(name), &parent.object, [](SceneObject& object) {
        const Node slider = AttachTrack<RangeSlider>(object);
        AddThumb(slider, "Low");
        // Added last, so the high thumb is drawn over the low one where they meet. The suffixes
        // keep the names of the two pairs apart.
        AddThumb(slider, "High");
    });
    return Node(*root.GetComponent<RangeSlider>());
}

Node<SimpleWaitWheel> AddWaitWheel(Under parent, std::string name) {
    const Node wheel = AddSprite<SimpleWaitWheel>(parent, std::move(name), "Shapes/WaitWheel", "Accent");
    wheel->Speed = 2;
    return wheel;
}

Node<EditText> AddEditText(Under parent, std::string name, std::string_view placeholder) {
    // The callback captures the placeholder by reference, so it has to run before this function
    // returns.
    SceneObject& root = Engine::Scene::Build(std::move(name), &parent.object, [&](SceneObject& object) {
        const Node field = Attach<EditText>(object).FillX().Height(TOUCH_SIZE).Tint("Text");
        field->SetTextSize(float(UIUtils::StyleFontSize("FontRow")));
        AddLabel(field, "PlaceHolder", placeholder, "FontRow", "TextSecondary").FillX(2, 0);
        AddIconButton(field, "ClearButton", "Icons/Clear").Right(0);
        // Finds the sprite that DressIconButton named "icon", to replace its default tint with a
        // quieter one.
        Node(*field->GetChild<Sprite>("ClearButton/icon")).Tint("TextSecondary");
    });
    return Node(*root.GetComponent<EditText>());
}

Node<Control> AddSearchBar(Under parent, std::string name, std::string_view placeholder) {
    const Node bar = Add(parent, std::move(name)).FillX().Height(TOUCH_SIZE);
    // The box is inset by 2 above and below, so it looks 40 high in a bar of 44, while the field
    // keeps the full touch height.
    AddBox(bar, "background", "Field", BUTTON_RADIUS).FillY(2, 2);
    AddSprite(bar, "icon", "Icons/Search", "TextSecondary").Left(10);
    // Starts at 42 to clear the icon, which begins at 10 and so has 32 points of room.
    AddEditText(bar, "EditField", placeholder).FillX(42, 0);
    return bar;
}

} // namespace Orvane::Interface
