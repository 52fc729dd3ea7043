/*
 * Swaps captions with an animation and sizes the strip around them. SetCaption only queues the
 * steps; Update advances them along with the widths of the two buttons, and OnLayout turns the
 * current numbers into borders and sizes. While the queue exists it controls the caption's width,
 * and once it is gone OnLayout takes the width from the measured text again. OnCreate has to come
 * before most calls, which use the caption and its text unchecked.
 */
#include "ui/controls/dynamic_label.h"

#include "core/utils/scene_utils.h"
#include "engine/scene/time.h"
#include "ui/style/ui_utils.h"

namespace Orvane::Interface {
namespace {

using MathLib::Animator;
using MathLib::Curve;

/// What stays between the caption and an end of the strip when the button there is hidden.
constexpr float END_MARGIN = 24;
/// Alpha a second, and points a second.
constexpr float FADE_SPEED = 5, RESIZE_SPEED = 100;

} // namespace

void DynamicLabel::OnCreate() {
    _caption = GetChild<Button>("caption");
    _text = GetChild<SpriteText>("caption/text");
    _text->SetText("");
    _left = CreateButton(LeftButtonTemplate, true);
    _right = CreateButton(RightButtonTemplate, false);
    UIUtils::ChangeStyleRecursively(Object());
}

DynamicLabel::Arrow DynamicLabel::CreateButton(const std::string& name, bool isLeft) {
    auto& button = Utils::CreateComponent<Button>("Prefabs/Interface/Buttons/" + name, &Object());
    button.Object().SetLocalPosition(-Engine::Vector3::Forward());
    button.Object().SetLayerRecursively(Object().Layer());
    button.Anchor = {isLeft ? MIN_SIDE : MAX_SIDE, CENTER};
    Arrow arrow{&button, button.GetChild<Sprite>("icon")};
    // The target comes first and the start second, so equal ends and no duration give the full
    // width at once.
    arrow.width.StartAnimation(BUTTON_WIDTH, BUTTON_WIDTH, Curve::NonLinear, 0);
    return arrow;
}

float DynamicLabel::GetCaptionWidth(std::string_view caption) const {
    if (caption != _measuredText || _text->MeasuringStyle() != _measuredStyle) {
        _measuredText = caption;
        _measuredStyle = _text->MeasuringStyle();
        _measuredWidth = caption.empty() ? 0 : EvenSize(_text->GetTextSizeSimple(caption).x);
    }
    // The limit is applied after the cache, so a new CaptionLimit counts without measuring again.
    return std::min(_measuredWidth, CaptionLimit);
}

void DynamicLabel::SetCaption(std::string_view caption) {
    const float width = GetCaptionWidth(caption);
    const bool isNew = std::exchange(_targetText, std::string(caption)) != caption;
    // With no width to start from or to reach, or nobody to see it, the change is immediate. An
    // empty caption leaves the width alone here; the next OnLayout, finding no queue, makes it 0.
    if (width == 0 || !Object().ActiveInHierarchy() || CaptionWidth() == 0) {
        _animator.reset();
        SetText(caption);
        SetCaptionAlpha(1);
        if (width != 0)
            SetCaptionWidth(width);
    } else if (isNew) {
        const auto setAlpha = [this](float value) { SetCaptionAlpha(value); };
        // Starts from the present alpha and width, so a caption that arrives midway causes no
        // jump. From alpha 1 and 100 points to 150, it fades for 0.2 s, resizes for 0.5 s, swaps
        // the text unseen and fades in for 0.2 s.
        _animator = Animator::Queue(
            Animator::Lerp(CaptionAlpha(), 0, FADE_SPEED, setAlpha),
            Animator::Lerp(CaptionWidth(), width, RESIZE_SPEED, [this](float value) { SetCaptionWidth(value); }),
            Animator::Single([this] { SetText(_targetText); }), Animator::Lerp(0, 1, FADE_SPEED, setAlpha));
    }
}

void DynamicLabel::SetMouseControl(bool takesInput) {
    Control::SetMouseControl(takesInput);
    for (Button* button : {_left.button, _right.button})
        if (button)
            button->SetMouseControl(takesInput);
}

MathLib::AnimatedFloat& DynamicLabel::GetAnimatedSize(const Button& button) {
    return &button == _left.button ? _left.width : _right.width;
}

void DynamicLabel::ShowButton(const Button& button) {
    // Starting from the current size lets a half-hidden button turn back without a jump.
    GetAnimatedSize(button).StartAnimation(BUTTON_WIDTH, GetButtonSize(button), Curve::NonLinear, BUTTON_SHOW_TIME);
}

void DynamicLabel::HideButton(const Button& button) {
    GetAnimatedSize(button).StartAnimation(0, GetButtonSize(button), Curve::NonLinear, BUTTON_HIDE_TIME);
}

MaterialPtr DynamicLabel::GetInterfaceMaterial() const {
    const auto* background = GetChild<SpriteBase>("background");
    return background ? background->ActualMaterial() : nullptr;
}

void DynamicLabel::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    _left.width.Update(deltaTime);
    _right.width.Update(deltaTime);
    if (!_animator)
        return;
    _animator->Update(deltaTime);
    if (_animator->HasEnded())
        _animator.reset();
}

// A shown button, 48 wide, has border 0 and takes 48. At width 10 the border is 7 and at 0 it is
// 12, and both still take 24, so the caption never touches the end.
float DynamicLabel::SetButtonSize(const Arrow& arrow, bool isLeft) {
    const float width = arrow.width.Current();
    Button& button = *arrow.button;
    button.DesignSize.x = width;
    arrow.icon->DesignSize = Vector2::One() * (width * SPRITE_WIDTH / BUTTON_WIDTH);
    (isLeft ? button.BorderMin : button.BorderMax).x = std::max(0.0f, (END_MARGIN - width) / 2);
    button.SetActive(width > 0);
    return std::max(width, END_MARGIN);
}

void DynamicLabel::OnLayout() {
    if (!_caption)
        return;
    if (!_animator)
        SetCaptionWidth(GetCaptionWidth(Caption()));
    _caption->BorderMin.x = SetButtonSize(_left, true);
    _caption->BorderMax.x = SetButtonSize(_right, false);
    DesignSize.x = _caption->BorderMin.x + CaptionWidth() + _caption->BorderMax.x;
}

} // namespace Orvane::Interface
