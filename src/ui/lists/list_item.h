/// The standard row: the label "Text", an optional "Comment" under it, an optional "Separator", and a control at
/// either end, of which the labels keep clear.
#pragma once

#include "ui/controls/button.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class ListItem : public Button {
public:
    static constexpr float HEIGHT = 56;

    /// In points: the margin at the row's ends, and the labels' left border with and without a left control.
    float offset = 16, leftBorderFull = 64, leftBorderEmpty = 16;

    /// Null for a row without that child.
    SpriteText* TextLabel() const { return GetChild<SpriteText>("Text"); }
    SpriteText* CommentLabel() const { return GetChild<SpriteText>("Comment"); }

    /// Both are rich text when they contain "color". An empty comment is hidden.
    void SetText(std::string_view text);
    void SetComment(std::string_view comment);

    /// The row adopts the control; one that it replaces is the caller's to remove.
    Control* Left() const { return _left; }
    void SetLeft(Control* control);
    Control* Right() const { return _right; }
    void SetRight(Control* control);
    void UpdateBorders();
    /// The room that a side control needs.
    float GetWidth(const Control* control) const;

    /// Empty, and not set, for a part that the row lacks. They show at the next restyling.
    std::string TextColorTag() const;
    void SetTextColorTag(std::string_view tag);
    std::string CommentColorTag() const;
    void SetCommentColorTag(std::string_view tag);
    std::string NormalColorTag() const;
    void SetNormalColorTag(std::string_view tag);

    bool IsMultiline() const;
    void SetIsMultiline(bool multiline);
    bool HasSeparator() const;
    void SetHasSeparator(bool shown);

protected:
    void OnCreate() override;

private:
    void Adopt(Control* control, const char* name, anchor side);

    Handle<Control> _left, _right;
};

} // namespace Orvane::Interface
