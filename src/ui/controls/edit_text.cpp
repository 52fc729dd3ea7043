/*
 * Edits one line of text: typing and pointer positions change a buffer, and the layout pass shows
 * the part around the caret. After a change Edited clears _shownFor, which makes OnLayout refill
 * the label, and queues the event if the encoded text differs. Whether the field is being edited
 * is read from MouseManager's keyboard owner, so no flag here can disagree with it. Text that is
 * still being composed stays out of the buffer and is spliced in only for display.
 */
#include "ui/controls/edit_text.h"

#include "core/lifecycle/dispatcher.h"
#include "engine/base/strings.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "ui/builder.h"
#include "ui/mouse_manager.h"

namespace Orvane::Interface {
namespace {

using namespace Engine;

constexpr double BLINK_SECONDS = 1.1;
constexpr float CARET_WIDTH = 1;
/// In ems.
constexpr float CARET_HEIGHT = 1.3f;

InputSource& Keyboard() {
    return *Host::Current().input;
}

} // namespace

void EditText::OnCreate() {
    _clearButton = GetChild<Button>("ClearButton");
    if (_clearButton)
        _clearButton->OnButtonClick.Replace(*this, [this](Button&) {
            SetText("");
            StartEditing();
        });
    _placeHolder = GetChild<SpriteText>("PlaceHolder");
    _selection = AddFill(*this, "Selection", "Selection").Left(0).CenterY().Alpha(0);
    _label = Add<SpriteText>(*this, "EditString").Fill();
    _label->truncateMode = TruncateMode::DoNothing;
    _label->TextMesh();
    _caret = AddFill(*this, "Caret", "MainInterface").Left(0).CenterY().Alpha(0);
    ShowEmptiness(_editString.empty());
    SetMouseControl(true);
}

void EditText::SetText(std::string_view text) {
    // With everything selected, the insertion replaces the old text instead of adding to it.
    _buffer.SelectAll();
    _buffer.Insert(Strings::DecodeUtf8(text));
    _composition.clear();
    Edited();
}

void EditText::SetVisibility(bool visible) {
    // StartEditing tests this flag, so it is set first.
    _editActive = visible;
    if (visible)
        StartEditing();
    else
        StopEditing();
}

void EditText::SelectAll() {
    _composition.clear();
    _buffer.SelectAll();
    Edited();
}

bool EditText::IsEditing() const {
    return MouseManager::KeyboardOwner() == this;
}

void EditText::StartEditing() {
    if (!_editActive || !IsActiveAndEnabled() || IsEditing())
        return;
    MouseManager::SetKeyboardOwner(this);
    Keyboard().StartTextInput(ScreenRect());
    Edited();
}

void EditText::StopEditing() {
    _composition.clear();
    _shownFor.reset();
    // A field that does not own the keyboard stops here, so disabling it cannot end the typing in
    // another field.
    if (!IsEditing())
        return;
    MouseManager::SetKeyboardOwner(nullptr);
    Keyboard().StopTextInput();
}

void EditText::Edited() {
    _shownFor.reset();
    _blinkStart = Time::Now();
    // Caret moves and selections come here too; the comparison keeps them from raising
    // OnTextChanged.
    if (std::string text = Strings::EncodeUtf8(_buffer.Text()); text != _editString) {
        _editString = std::move(text);
        TextChangedMessage(_editString);
    }
}

void EditText::TextChangedMessage(const std::string& text) {
    // The lambda holds its own copy, so each queued event carries the text as it was at its edit.
    Dispatcher::Add(Bind(*this, [this, text] { OnTextChanged.Raise(*this, text); }));
}

void EditText::ShowEmptiness(bool isEmpty) const {
    // The button only turns transparent, and OnLayout subtracts its width either way, so the room
    // for the text does not change.
    if (_clearButton)
        _clearButton->alpha = isEmpty ? 0 : 1;
    if (_placeHolder)
        _placeHolder->Object().SetActive(isEmpty);
}

void EditText::OnBegin(Vector2 pos) {
    StartEditing();
    PlaceCaret(pos, false);
}

void EditText::OnMove(Vector2 pos, Vector2 /*deltaPos*/) {
    PlaceCaret(pos, true);
}

void EditText::PlaceCaret(Vector2 pos, bool select) {
    if (!IsEditing() || !_composition.empty())
        return;
    const TextLayout layout(_buffer.Text(), _label->MeasuringStyle());
    // The layout covers the whole text, but the label starts at _firstShown. If that character
    // begins at 120 pixels, a tap 30 pixels into the field looks up 150.
    _buffer.MoveTo(layout.CaretAt({pos.x - ScreenRect().x + layout.CaretPosition(_firstShown).x, 0}), select);
    Edited();
}

void EditText::Update() {
    for (const TypingEvent& event : Input::Typing()) {
        // Asked again for each event, since the one before may have ended the editing; keys that
        // follow such an Enter are dropped.
        if (!IsEditing())
            return;
        if (const auto* typed = std::get_if<TextEvent>(&event)) {
            _composition = Strings::DecodeUtf8(typed->text);
            // Committed text replaces the composition first, and the exchange then inserts it and
            // leaves the composition empty in one step.
            if (!typed->composing)
                _buffer.Insert(std::exchange(_composition, {}));
        } else if (_composition.empty()) {
            // Reached only with no composition, so keys pressed during one do not move or erase
            // anything in the buffer.
            OnKey(std::get<KeyEvent>(event));
        }
        Edited();
    }
}

void EditText::OnKey(const KeyEvent& key) {
    switch (key.key) {
    case Key::Left: return _buffer.Move(-1, key.control, key.shift);
    case Key::Right: return _buffer.Move(1, key.control, key.shift);
    case Key::Home: return _buffer.MoveTo(0, key.shift);
    case Key::End: return _buffer.MoveTo(_buffer.Text().size(), key.shift);
    case Key::Backspace: return _buffer.Erase(-1, key.control);
    case Key::Delete: return _buffer.Erase(1, key.control);
    case Key::Enter:
        if (ReturnKey != ReturnKeyType::Search)
            StopEditing();
        return;
    default:
        if (key.control)
            OnShortcut(key.key);
    }
}

void EditText::OnShortcut(Key key) {
    const std::string selected = Strings::EncodeUtf8(_buffer.Selected());
    if (key == Key::A) {
        _buffer.SelectAll();
    } else if (key == Key::V) {
        _buffer.Insert(Strings::DecodeUtf8(Keyboard().Clipboard()));
    } else if ((key == Key::C || key == Key::X) && !selected.empty()) {
        // A cut erases the selection only once SetClipboard has answered true, so a refused copy
        // loses no text.
        if (Keyboard().SetClipboard(selected) && key == Key::X)
            _buffer.Insert({});
    }
}

void EditText::OnLayout() {
    if (!_label)
        return;
    finalColor = ColorWithFinalAlpha();
    _label->color = color;
    _label->SetBaseCharacterSize(_textSize);
    const Vector2 conditions{size.x - (_clearButton ? _clearButton->DesignSize.x * PixelScale() : 0), _textSize};
    // An empty _shownFor differs from every value, so a reset forces a refill even at the same
    // width and text size.
    if (std::exchange(_shownFor, conditions) != conditions)
        ShowText(conditions.x);
    // Lit for the first 0.55 s of each 1.1 s since the last edit, so the caret stays visible
    // during typing.
    const bool blinkOn = std::fmod(Time::Now() - _blinkStart, BLINK_SECONDS) < BLINK_SECONDS / 2;
    _caret->alpha = IsEditing() && blinkOn ? 1 : 0;
    _selection->alpha = IsEditing() ? 1 : 0;
}

void EditText::ShowText(float width) {
    std::u32string text = _buffer.Text();
    text.insert(_buffer.Caret(), _composition);
    const std::size_t caret = _buffer.Caret() + _composition.size();
    const TextLayout layout(text, _label->MeasuringStyle());
    const auto span = [&](std::size_t from, std::size_t to) {
        return layout.CaretPosition(to).x - layout.CaretPosition(from).x;
    };

    // A caret left of the window pulls the window to it; one beyond the right edge pushes the
    // start on. With characters 10 wide, a width of 50 and the caret after the eighth, the start
    // moves from 0 to 3.
    _firstShown = std::min(_firstShown, caret);
    while (_firstShown < caret && span(_firstShown, caret) > width)
        ++_firstShown;
    // Moves back while the rest of the text still fits, so that deleting does not leave a gap at
    // the right while characters are hidden at the left.
    while (_firstShown > 0 && span(_firstShown - 1, text.size()) <= width)
        --_firstShown;
    std::size_t end = caret;
    while (end < text.size() && span(_firstShown, end + 1) <= width)
        ++end;
    _label->SetText(Strings::EncodeUtf8(text.substr(_firstShown, end - _firstShown)));
    ShowEmptiness(text.empty());

    const auto pointsAt = [&](std::size_t index) {
        // Clamping cuts a selection off at the edges of what is shown, and the division turns
        // pixels into points.
        return span(_firstShown, std::clamp(index, _firstShown, end)) / PixelScale();
    };
    const bool composing = !_composition.empty();
    // During a composition the selection sprite marks the uncommitted text instead.
    const float from = pointsAt(composing ? _buffer.Caret() : _buffer.SelectionStart());
    const float to = pointsAt(composing ? caret : _buffer.SelectionEnd());
    const float height = EvenSize(_textSize * CARET_HEIGHT);
    Node(*_selection).Left(from).Size(to - from, height);
    Node(*_caret).Left(pointsAt(caret)).Size(CARET_WIDTH, height);
}

} // namespace Orvane::Interface
