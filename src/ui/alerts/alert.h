/// A modal box with an optional title, a message and one or two buttons, fitted to its texts. It appears and goes at
/// once. Its reply is the name of the button's object.
#pragma once

#include "ui/controls/button.h"
#include "ui/panels/panel.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class Alert : public Panel {
public:
    static constexpr const char* BUTTON_OK = "ButtonOk";
    static constexpr const char* BUTTON_CANCEL = "ButtonCancel";
    static constexpr const char* BUTTON_BACK = "ButtonBack";

    /// The template sets these; one of the buttons may be missing. The box is as high as it may ever be, and the
    /// message's bottom border leaves room for the buttons.
    Handle<Control> boxControl, titleControl, messageControl;
    Handle<SpriteText> alertTitle, alertText, buttonOkCaption, buttonCancelCaption;
    Handle<Button> buttonOk, buttonCancel;
    /// Extra room above a message without a title.
    float noTitleBorder = 10;

    /// The label of its usage events.
    std::string type;
    /// Gets the reply; without it a reply just closes the alert.
    std::function<void(const std::string&)> OnAlert;
    /// The back key replies BUTTON_BACK, in place of pressing Cancel, or else OK.
    bool ReportBack = false;

    const std::string& Title() const { return alertTitle->Text(); }
    void SetTitle(std::string_view title);
    const std::string& Text() const { return alertText->Text(); }
    void SetText(std::string_view text);
    std::string OkTitle() const { return buttonOkCaption ? buttonOkCaption->Text() : ""; }
    void SetOkTitle(std::string_view title) { SetCaption(buttonOk, buttonOkCaption, title); }
    std::string CancelTitle() const { return buttonCancelCaption ? buttonCancelCaption->Text() : ""; }
    void SetCancelTitle(std::string_view title) { SetCaption(buttonCancel, buttonCancelCaption, title); }

    void CloseAction(const std::string& action);
    void UpdateLayout();
    static bool HasSpriteChildren(const Control& control);

    void OnBackButtonPressed() override;
    void UpdateAppearanceProgress(float /*progress*/) override {}
    bool NeedRedraw(float /*progress*/) const override { return true; }
    /// Keeps drags and the wheel from whatever is behind it.
    bool IsScrollable() const override { return true; }

protected:
    void OnCreate() override;
    /// Takes the keyboard from a field behind it, as it takes the pointer.
    void WillOpen() override;
    void WillClose() override;

private:
    /// The template's figures, in points.
    struct Design {
        float titleHeight = 0, boxHeight = 0, textTop = 0;
    };

    void SetCaption(Button* button, SpriteText* caption, std::string_view title) const;

    /// Set at creation.
    std::optional<Design> _design;
};

} // namespace Orvane::Interface
