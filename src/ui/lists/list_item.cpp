/*
 * Fills in a row's labels and side controls and works out the borders that keep them apart. A
 * change of a side control ends in UpdateBorders, which works from the stored controls and
 * margins, while the text's border towards the comment is SetComment's work. Child parts are
 * looked up by name at each call, so a row without one skips that step.
 */
#include "ui/lists/list_item.h"

namespace Orvane::Interface {
namespace {

/// Between the text and what stands beside or under it.
constexpr float GAP = 2;

void Fill(SpriteText& label, std::string_view text) {
    label.SetRichText(text.find("color") != text.npos);
    label.SetText(text);
}

// An empty tag stands for a missing control too, since a dynamic_cast of null gives null.
std::string TagOf(const Control* control) {
    const auto* colored = dynamic_cast<const Colored*>(control);
    return colored ? colored->colorTag : std::string();
}

void SetTag(Control* control, std::string_view tag) {
    if (auto* colored = dynamic_cast<Colored*>(control))
        colored->colorTag = tag;
}

} // namespace

void ListItem::OnCreate() {
    Button::OnCreate();
    UpdateBorders();
}

void ListItem::SetText(std::string_view text) {
    if (SpriteText* label = TextLabel())
        Fill(*label, text);
}

void ListItem::SetComment(std::string_view comment) {
    SpriteText* label = CommentLabel();
    if (!label)
        return;
    Fill(*label, comment);
    label->SetActive(!comment.empty());
    // Room for the comment: a base size of 20 gives 20 + 2 = 22, and an empty comment gives the
    // room back.
    if (SpriteText* text = TextLabel())
        text->BorderMin.y = comment.empty() ? 0 : label->BaseCharacterSize() + GAP;
}

void ListItem::SetLeft(Control* control) {
    _left = control;
    Adopt(control, "Left", MIN_SIDE);
}

void ListItem::SetRight(Control* control) {
    _right = control;
    Adopt(control, "Right", MAX_SIDE);
}

// The callers store the control before this call, because UpdateBorders reads _left and _right.
// Null skips the adoption, and the labels go back to the borders of a row without that control.
void ListItem::Adopt(Control* control, const char* name, anchor side) {
    if (control) {
        SceneObject& object = control->Object();
        object.SetParent(&Object(), Engine::Keep::Local);
        object.SetLayerRecursively(Object().Layer());
        object.SetName(name);
        control->Anchor[0] = side;
    }
    UpdateBorders();
}

float ListItem::GetWidth(const Control* control) const {
    return control ? std::max(control->DesignSize.x + GAP, offset) : offset;
}

void ListItem::UpdateBorders() {
    for (SpriteText* label : {TextLabel(), CommentLabel()}) {
        if (label) {
            label->BorderMin.x = _left ? leftBorderFull : leftBorderEmpty;
            // With the default offset of 16, a right control 40 wide gives max(42, 16) + 16 = 58,
            // one 10 wide gives 16 + 16 = 32, and none gives 16.
            label->BorderMax.x = GetWidth(_right) + (_right ? offset : 0);
        }
    }
    if (auto* separator = GetChild<Control>("Separator"))
        separator->BorderMin.x = separator->BorderMax.x = offset;
    if (_left)
        _left->BorderMin.x = offset;
    if (_right)
        _right->BorderMax.x = offset;
}

std::string ListItem::TextColorTag() const {
    return TagOf(TextLabel());
}

void ListItem::SetTextColorTag(std::string_view tag) {
    SetTag(TextLabel(), tag);
}

std::string ListItem::CommentColorTag() const {
    return TagOf(CommentLabel());
}

void ListItem::SetCommentColorTag(std::string_view tag) {
    SetTag(CommentLabel(), tag);
}

std::string ListItem::NormalColorTag() const {
    return TagOf(Of(NormalState()));
}

void ListItem::SetNormalColorTag(std::string_view tag) {
    SetTag(Of(NormalState()), tag);
}

bool ListItem::IsMultiline() const {
    return TextLabel() && TextLabel()->multiline;
}

void ListItem::SetIsMultiline(bool multiline) {
    if (SpriteText* label = TextLabel())
        label->multiline = multiline;
}

// Judged in the whole hierarchy, so the answer is also false while the row itself is inactive.
bool ListItem::HasSeparator() const {
    const SceneObject* separator = Object().Find("Separator");
    return separator && separator->ActiveInHierarchy();
}

void ListItem::SetHasSeparator(bool shown) {
    if (auto* separator = GetChild<Control>("Separator"))
        separator->SetActive(shown);
}

} // namespace Orvane::Interface
