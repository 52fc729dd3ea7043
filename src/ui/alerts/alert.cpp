/*
 * Fits the box to its title and message, and turns button presses and the back key into one reply
 * by name. Each text change runs the layout again, from figures taken at creation. Replies meet in
 * CloseAction; when OnAlert is set, closing is left to that handler.
 */
#include "ui/alerts/alert.h"

#include "ui/controls/edit_text.h"
#include "ui/mouse_manager.h"
#include "ui/sprites/sprite_base.h"

namespace Orvane::Interface {

void Alert::OnCreate() {
    // The reply is the name of the button's object, so a template has to use the names in
    // BUTTON_OK and BUTTON_CANCEL for callbacks to recognise it.
    for (Button* button : {buttonOk, buttonCancel})
        if (button)
            button->OnButtonClick.Replace(*this, [this](Button& who) { CloseAction(who.Object().Name()); });
    // UpdateLayout overwrites the box height and the text's top border, so the template's values
    // must be saved before its first run.
    _design = Design{titleControl->DesignSize.y, boxControl->DesignSize.y, alertText->BorderMax.y};
    UpdateLayout();
}

void Alert::SetTitle(std::string_view title) {
    alertTitle->SetText(title);
    UpdateLayout();
}

void Alert::SetText(std::string_view text) {
    alertText->SetText(text);
    UpdateLayout();
}

void Alert::UpdateLayout() {
    if (!_design)
        return;
    const float width = boxControl->DesignSize.x;
    const bool hasTitle = !Title().empty();
    const float titleHeight = hasTitle ? _design->titleHeight : 0;
    titleControl->SetActive(hasTitle);
    messageControl->BorderMax.y = titleHeight;
    const Vector2 titleBorders = alertTitle->BorderMin + alertTitle->BorderMax;
    alertTitle->SetExpectedWidthAndHeight(width - titleBorders.x, _design->titleHeight - titleBorders.y);

    // With a box of 300, a title of 40 and text borders of 70 in all, the message may take 190; if
    // it needs 50, the box shrinks to 160.
    alertText->BorderMax.y = _design->textTop + (hasTitle ? 0 : noTitleBorder);
    const Vector2 borders = alertText->BorderMin + alertText->BorderMax;
    alertText->SetExpectedWidthAndHeight(WholePixel(width - borders.x),
                                         WholePixel(_design->boxHeight - titleHeight - borders.y));
    boxControl->DesignSize.y = WholePixel(titleHeight + alertText->RealTextHeight() + borders.y);
}

void Alert::SetCaption(Button* button, SpriteText* caption, std::string_view title) const {
    if (!caption)
        return;
    caption->SetText(title);
    if (!button)
        return;
    if (auto* pressed = dynamic_cast<SpriteText*>(Of(button->PressedState())))
        pressed->SetText(title);
    if ((buttonOk && buttonCancel) || !HasSpriteChildren(*button))
        return;
    const float width =
        EvenSize(WholePixel(caption->GetTextSizeSimple(title).x)) + caption->BorderMin.x + caption->BorderMax.x;
    // Centres a lone button: a width of 120 in a box of 300 leaves 90 on each side. A caption
    // wider than the box gets borders of 0.
    button->BorderMin.x = button->BorderMax.x = std::max(0.0f, std::floor((boxControl->DesignSize.x - width) / 2));
}

bool Alert::HasSpriteChildren(const Control& control) {
    return control.Object().GetComponentInChildren<SpriteBase>(Engine::Inactive::Include);
}

void Alert::CloseAction(const std::string& action) {
    // A copy, since the reply may show the next alert.
    if (const auto reply = OnAlert)
        reply(action);
    else
        Close();
}

void Alert::OnBackButtonPressed() {
    // Raising the click sends the back key through the same handlers as a press, so the reply is
    // that button's name.
    Button* button = buttonCancel ? buttonCancel : buttonOk;
    if (button && !ReportBack)
        button->OnButtonClick.Raise(*button);
    else
        CloseAction(BUTTON_BACK);
}

void Alert::WillOpen() {
    Panel::WillOpen();
    if (auto* field = dynamic_cast<EditText*>(MouseManager::KeyboardOwner());
        field && !field->Object().IsChildOf(Object()))
        field->StopEditing();
}

void Alert::WillClose() {
    Panel::WillClose();
    _animation.StopAnimation();
}

} // namespace Orvane::Interface
