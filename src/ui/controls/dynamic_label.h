/// The strip that names the selected object, between two buttons. A new caption fades out the old one, resizes the
/// strip and fades in. Its children are "background" and the button "caption" with its "text".
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "mathlib/numeric/easing/animator.h"
#include "ui/controls/button.h"
#include "ui/sprites/sprite.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class DynamicLabel : public Control {
public:
    static constexpr float BUTTON_WIDTH = 48, SPRITE_WIDTH = 28;
    static constexpr float BUTTON_SHOW_TIME = 0.3f, BUTTON_HIDE_TIME = 0.3f;

    /// Under "Prefabs/Interface/Buttons/"; each has a sprite "icon".
    std::string LeftButtonTemplate, RightButtonTemplate;
    /// The widest caption, in points.
    float CaptionLimit = 400;

    const std::string& Caption() const { return _text->Text(); }
    void SetCaption(std::string_view caption);
    /// At once, without the animation.
    void SetText(std::string_view text) { _text->SetText(text); }
    float CaptionWidth() const { return _caption->DesignSize.x; }
    void SetCaptionWidth(float points) { _caption->DesignSize.x = points; }
    float CaptionAlpha() const { return _caption->alpha; }
    void SetCaptionAlpha(float value) { _caption->alpha = value; }
    bool IsCaptionAnimating() const { return _animator != nullptr; }
    float GetCaptionWidth(std::string_view caption) const;

    Event<Button&>& LeftButtonClicked() { return _left.button->OnButtonClick; }
    Event<Button&>& RightButtonClicked() { return _right.button->OnButtonClick; }
    Event<Button&>& TextClicked() { return _caption->OnButtonClick; }
    /// Also for the two buttons, but not for the caption.
    void SetMouseControl(bool takesInput) override;

    Button& LeftButton() const { return *_left.button; }
    Button& RightButton() const { return *_right.button; }
    void ShowLeftButton() { ShowButton(LeftButton()); }
    void ShowRightButton() { ShowButton(RightButton()); }
    void HideLeftButton() { HideButton(LeftButton()); }
    void HideRightButton() { HideButton(RightButton()); }
    void ShowButton(const Button& button);
    void HideButton(const Button& button);
    MathLib::AnimatedFloat& GetAnimatedSize(const Button& button);
    float GetButtonSize(const Button& button) { return GetAnimatedSize(button).Current(); }
    bool IsButtonHidden(const Button& button) { return GetButtonSize(button) == 0; }
    bool IsButtonAnimating(const Button& button) { return GetAnimatedSize(button).Processing(); }

    MaterialPtr GetInterfaceMaterial() const;

protected:
    void OnCreate() override;
    void Update() override;
    void OnLayout() override;

private:
    struct Arrow {
        Handle<Button> button;
        Handle<Sprite> icon;
        MathLib::AnimatedFloat width;
    };

    Arrow CreateButton(const std::string& name, bool isLeft);
    /// Answers the room that the caption leaves for it.
    static float SetButtonSize(const Arrow& arrow, bool isLeft);

    Arrow _left, _right;
    Handle<Button> _caption;
    Handle<SpriteText> _text;
    std::string _targetText;
    std::unique_ptr<MathLib::Animator> _animator;
    /// The last caption measured, so that a resting label measures nothing.
    mutable std::string _measuredText;
    mutable Engine::TextStyle _measuredStyle;
    mutable float _measuredWidth = 0;
};

} // namespace Orvane::Interface
