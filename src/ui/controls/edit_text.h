/// A one-line text field with a caret, a selection, the clipboard and input methods. Its optional children are the
/// button "ClearButton", shown while there is text, and the label "PlaceHolder", shown while there is none.
///
/// It takes the keyboard when it is tapped or given SetVisibility(true), and keeps it until it is given
/// SetVisibility(false), is disabled, another field takes it, or StopEditing is called (as an alert does that opens
/// over it). A tap gives it back.
#pragma once

#include "engine/host/input_source.h"
#include "ui/controls/button.h"
#include "ui/sprites/sprite.h"
#include "ui/text/edit_buffer.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class EditText : public Colored {
public:
    enum class ReturnKeyType { Search, Send, Done, Go };

    /// For typed and set text alike, from the dispatcher's next update.
    Event<EditText&, const std::string&> OnTextChanged;
    /// The return key ends the editing, except in a search field, whose results follow the text.
    ReturnKeyType ReturnKey = ReturnKeyType::Search;

    const std::string& GetText() const { return _editString; }
    void SetText(std::string_view text);
    /// In points.
    void SetTextSize(float points) { _textSize = points; }
    /// Whether the field can be edited. Its text stays in sight either way, so that it slides with its panel.
    void SetVisibility(bool visible);
    bool IsEditing() const;
    /// Gives the keyboard up; the caret goes, and the text stays.
    void StopEditing();
    /// Selects the whole text, so that what is typed next replaces it.
    void SelectAll();
    const EditBuffer& Buffer() const { return _buffer; }

    /// Reports a change, as typing does.
    void TextChangedMessage(const std::string& text);

    bool IsScrollable() const override { return true; }
    void OnBegin(Vector2 pos) override;
    void OnMove(Vector2 pos, Vector2 deltaPos) override;
    void OnWheel(float wheel) override { PassWheelToAncestor(wheel); }
    void OnDisableImplOrvane() override { StopEditing(); }

protected:
    void OnCreate() override;
    void Update() override;
    void OnLayout() override;

private:
    void StartEditing();
    void OnKey(const Engine::KeyEvent& key);
    void OnShortcut(Engine::Key key);
    /// After any change to the buffer or the composition.
    void Edited();
    void ShowEmptiness(bool isEmpty) const;
    void PlaceCaret(Vector2 pos, bool select);
    /// Shows as much of the text around the caret as fits.
    void ShowText(float width);

    EditBuffer _buffer;
    std::string _editString;
    /// What an input method has not committed yet; it stands at the caret.
    std::u32string _composition;
    float _textSize = 20;
    bool _editActive = true;
    double _blinkStart = 0;

    Handle<Button> _clearButton;
    Handle<SpriteText> _placeHolder, _label;
    Handle<Sprite> _selection, _caret;
    std::size_t _firstShown = 0;
    /// The width in pixels and the text size that the label was filled for; none after an edit.
    std::optional<Vector2> _shownFor;
};

} // namespace Orvane::Interface
