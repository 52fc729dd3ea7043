/// The vocabulary of interface templates. Each Add function makes a child object with one control and answers a Node,
/// on which placement and look are chained; docs/interface.md has the tour.
///
///     const Node page = Attach<Page>(root).Fill();
///     AddLabel(page, "Title", "%%MENU%%", "FontTitle").FillX(56, 56).Top(0).Height(56).Centered();
///     page->close = AddIconButton(page, "Close", "Icons/Close").Right(6).Top(6);
///
/// Figures are points. A child draws over its parent and its earlier siblings, unless Z says otherwise.
#pragma once

#include "ui/controls/check_box.h"
#include "ui/sprites/sprite.h"
#include "ui/sprites/sprite9.h"
#include "ui/style/ui_utils.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class EditText;
class SimpleWaitWheel;
class Slider;
class RangeSlider;
class Switcher;
class TabControl;

/// The least width and height of anything that can be touched.
inline constexpr float TOUCH_SIZE = 44;
inline constexpr float BAR_HEIGHT = 56;
inline constexpr float MARGIN = 16;

namespace BuilderDetail {
void SetLayer(SceneObject& object, std::string_view layerName);
/// An object that was made without a parent gets the interface's layer.
void JoinInterface(SceneObject& object);
void DressSprite(SpriteBase& sprite, std::string_view image, std::string_view colorTag, std::string_view material);
void DressLabel(SpriteText& label, std::string_view text, std::string_view sizeTag, std::string_view colorTag);
} // namespace BuilderDetail

/// A control that is being built. It converts to a reference, a pointer or a handle.
template <class T>
class Node {
public:
    explicit Node(T& control) : _control(&control) {}

    T* operator->() const { return _control; }
    T& operator*() const { return *_control; }
    operator T&() const { return *_control; }
    operator T*() const { return _control; }
    template <class Base>
    requires std::is_base_of_v<Base, T>
    operator Handle<Base>() const { return Handle<Base>(_control); }

    /// The distance from one side of the parent. An axis that is not placed is centred.
    Node Left(float distance) const { return Place(0, MIN_SIDE, distance, 0); }
    Node Right(float distance) const { return Place(0, MAX_SIDE, 0, distance); }
    Node Bottom(float distance) const { return Place(1, MIN_SIDE, distance, 0); }
    Node Top(float distance) const { return Place(1, MAX_SIDE, 0, distance); }
    /// To the right of the centre, and above it.
    Node CenterX(float shift = 0) const { return Place(0, CENTER, shift, -shift); }
    Node CenterY(float shift = 0) const { return Place(1, CENTER, shift, -shift); }
    Node FillX(float left = 0, float right = 0) const { return Place(0, BOTH_SIDE, left, right); }
    Node FillY(float top = 0, float bottom = 0) const { return Place(1, BOTH_SIDE, bottom, top); }
    Node Fill(float inset = 0) const { return FillX(inset, inset).FillY(inset, inset); }
    Node Width(float width) const { return Set(_control->DesignSize.x, width); }
    Node Height(float height) const { return Set(_control->DesignSize.y, height); }
    Node Size(float width, float height) const { return Width(width).Height(height); }

    /// Relative to the parent. The lower of two is drawn later and hit first.
    Node Z(float z) const {
        _control->Object().SetLocalPosition(Engine::Vector3::From(_control->Object().LocalPosition().XY(), z));
        return *this;
    }
    /// For the whole subtree.
    Node OnLayer(std::string_view layerName) const {
        BuilderDetail::SetLayer(_control->Object(), layerName);
        return *this;
    }
    Node Alpha(float alpha) const { return Set(_control->alpha, alpha); }
    Node Hidden() const {
        _control->Object().SetActive(false);
        return *this;
    }
    Node TakesInput(bool takes = true) const {
        _control->SetMouseControl(takes);
        return *this;
    }

    /// For sprites and labels: a colour key of the style sheet.
    Node Tint(std::string_view colorTag) const {
        _control->colorTag = colorTag;
        return Set(_control->color, UIUtils::StyleColor(colorTag));
    }

    /// For labels.
    Node Centered() const { return Set(_control->horizontalAlignment, Engine::TextAlignment::Center); }
    Node AlignedRight() const { return Set(_control->horizontalAlignment, Engine::TextAlignment::Right); }
    /// "Thin", "Light", "Regular" or "Medium".
    Node Font(std::string_view family) const { return Set(_control->font.font, &Engine::Font::Find(family)); }
    /// Extra room between letters, and the distance between lines; both in ems.
    Node Tracking(float ems) const { return Set(_control->font.letterSpacing, ems); }
    Node LineHeight(float ems) const { return Set(_control->font.lineSpacing, ems * float(_control->font.fontSize)); }
    Node TabularDigits() const { return Set(_control->font.tabularDigits, true); }
    /// Wraps within the control, and is cut at its bottom.
    Node Wrapped() const { return Set(_control->multiline, true); }
    /// Wraps, and makes the control as high as the text.
    Node Growing() const { return Wrapped().Set(_control->HasVerticalLimit, false); }
    /// Makes the control the size of the text.
    Node AutoSized() const { return Set(_control->truncateMode, TruncateMode::Resize); }
    Node ShrinksTo(float size) const {
        return Set(_control->ShouldResizeToFit, true).Set(_control->minCharacterSize, size);
    }
    Node Rich() const {
        _control->SetRichText(true);
        return *this;
    }

private:
    template <class Field>
    Node Set(Field& field, Field value) const {
        field = value;
        return *this;
    }
    Node Place(std::size_t axis, Control::anchor anchor, float low, float high) const {
        _control->Anchor[axis] = anchor;
        (axis == 0 ? _control->BorderMin.x : _control->BorderMin.y) = low;
        (axis == 0 ? _control->BorderMax.x : _control->BorderMax.y) = high;
        return *this;
    }

    T* _control;
};

/// Whatever can stand for the object that gets a child.
struct Under {
    Under(SceneObject& parent) : object(parent) {}
    Under(const Engine::Component& parent) : object(parent.Object()) {}
    template <class T>
    Under(Node<T> parent) : object(parent->Object()) {}

    SceneObject& object;
};

/// Gives an object, such as a template's root, its control.
template <class T = Control, class... Args>
Node<T> Attach(SceneObject& object, Args&&... args) {
    BuilderDetail::JoinInterface(object);
    return Node<T>(object.AddComponent<T>(std::forward<Args>(args)...));
}

/// A child with any control; a plain Control groups others.
template <class T = Control, class... Args>
Node<T> Add(Under parent, std::string name, Args&&... args) {
    return Attach<T>(parent.object.AddChild(std::move(name)), std::forward<Args>(args)...);
}

/// The root of a scene's interface: the whole screen, in front of the scene's own input surface.
template <class T = Control, class... Args>
Node<T> AttachInterfaceRoot(SceneObject& object, Args&&... args) {
    return Attach<T>(object, std::forward<Args>(args)...).Fill().Z(-10);
}

/// `image` is a sprite of the tables in assets/source/sprites, whose size the control takes; it may be empty for a
/// picture that comes later. An empty tag leaves the colours alone. `material` is under "Materials/Interface".
template <class T = Sprite>
Node<T> AttachSprite(SceneObject& object, std::string_view image, std::string_view colorTag = "Icon",
                     std::string_view material = "Sprite") {
    const Node<T> node = Attach<T>(object);
    BuilderDetail::DressSprite(*node, image, colorTag, material);
    return node;
}
template <class T = Sprite>
Node<T> AddSprite(Under parent, std::string name, std::string_view image, std::string_view colorTag = "Icon",
                  std::string_view material = "Sprite") {
    return AttachSprite<T>(parent.object.AddChild(std::move(name)), image, colorTag, material);
}

/// One line, left-aligned, filling its parent until it is placed. `text` may be "%%KEY%%" or "%%KEY*table%%".
template <class T = SpriteText>
Node<T> AttachLabel(SceneObject& object, std::string_view text, std::string_view sizeTag = "FontBody",
                    std::string_view colorTag = "Text") {
    const Node<T> node = Attach<T>(object).Fill();
    BuilderDetail::DressLabel(*node, text, sizeTag, colorTag);
    return node;
}
template <class T = SpriteText>
Node<T> AddLabel(Under parent, std::string name, std::string_view text, std::string_view sizeTag = "FontBody",
                 std::string_view colorTag = "Text") {
    return AttachLabel<T>(parent.object.AddChild(std::move(name)), text, sizeTag, colorTag);
}

/// These fill their parent until they are placed. A radius is 2 (not for frames), 4, 8, 12, 16 or 22.
Node<Sprite> AddFill(Under parent, std::string name, std::string_view colorTag);
Node<Sprite9> AddBox(Under parent, std::string name, std::string_view colorTag, int radius);
Node<Sprite9> AddFrame(Under parent, std::string name, int radius, std::string_view colorTag = "Outline");
/// A panel's background: smoked glass over the blurred scene. With a radius it has a fine outline too.
Node<Sprite9> AddGlass(Under parent, std::string name = "background", int radius = 0,
                       std::string_view colorTag = "Panel");
/// A soft shadow around the parent; add it first.
Node<Sprite9> AddShadow(Under parent);
/// A horizontal hairline along the parent's bottom.
Node<Sprite> AddSeparator(Under parent, std::string name = "Separator");

enum class ButtonLook {
    /// Nothing but a highlight while pressed.
    Plain,
    /// For buttons that float over the scene.
    Glass,
    Outlined,
    /// In the accent colour, for the one main action.
    Filled
};

/// Gives a button its children "normal" and "pressed", and makes it take input.
void DressButton(Button& button, ButtonLook look, int radius);
/// The same for a round button of TOUCH_SIZE, with the child "icon".
void DressIconButton(Button& button, std::string_view icon, ButtonLook look = ButtonLook::Plain);
/// The same for a button TOUCH_SIZE high, with the child "Text".
void DressTextButton(Button& button, std::string_view text, ButtonLook look = ButtonLook::Outlined);
/// The same for a list row, which lights up while pressed.
void DressRow(Button& row);

Node<Button> AddIconButton(Under parent, std::string name, std::string_view icon, ButtonLook look = ButtonLook::Plain);
Node<Button> AddTextButton(Under parent, std::string name, std::string_view text,
                           ButtonLook look = ButtonLook::Outlined);
/// Its children "off" and "on" are the two sprites.
Node<CheckBox> AddIconCheckBox(Under parent, std::string name, std::string_view offIcon, std::string_view onIcon);

struct TabCaption {
    std::string name;
    std::string text;
};
/// A row of equal segments, as wide as its parent until it is placed.
Node<TabControl> AddTabs(Under parent, std::string name, const std::vector<TabCaption>& tabs);
Node<Switcher> AddSwitcher(Under parent, std::string name);
/// The placement is that of the track; the thumb reaches beyond its ends.
Node<Slider> AddSlider(Under parent, std::string name);
Node<RangeSlider> AddRangeSlider(Under parent, std::string name);
Node<SimpleWaitWheel> AddWaitWheel(Under parent, std::string name);
/// A bare field with its "PlaceHolder" and "ClearButton".
Node<EditText> AddEditText(Under parent, std::string name, std::string_view placeholder);
/// A rounded box with a magnifying glass and the field "EditField".
Node<Control> AddSearchBar(Under parent, std::string name, std::string_view placeholder);

/// A list fills its parent until it is placed. Give it no background child: it would be clipped with the rows.
template <class List, class... Args>
Node<List> AddList(Under parent, std::string name, Args&&... args) {
    const Node<List> list = Add<List>(parent, std::move(name), std::forward<Args>(args)...).Fill().TakesInput();
    list->useWholePixelDisplacement = true;
    return list;
}

} // namespace Orvane::Interface
