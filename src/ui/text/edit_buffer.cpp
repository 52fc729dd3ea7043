/*
 * Keeps a caret and an anchor whose span is the selection, both within the text. Erasing selects
 * first and then inserts nothing, so Insert is the one place that alters the text.
 */
#include "ui/text/edit_buffer.h"

#include <algorithm>

namespace Orvane::Interface {

void EditBuffer::MoveTo(std::size_t position, bool select) {
    _caret = std::min(position, _text.size());
    if (!select)
        _anchor = _caret;
}

void EditBuffer::Move(int direction, bool byWord, bool select) {
    if (_caret != _anchor && !select)
        MoveTo(direction < 0 ? SelectionStart() : SelectionEnd(), false);
    else
        MoveTo(Neighbour(direction, byWord), select);
}

void EditBuffer::SelectAll() {
    _anchor = 0;
    _caret = _text.size();
}

void EditBuffer::Insert(std::u32string_view text) {
    const std::size_t start = SelectionStart();
    _text.erase(start, SelectionEnd() - start);
    // The selection is already gone here, so its room counts: a text left with 998 characters
    // takes 2 more, and the rest is dropped.
    std::u32string added(text.substr(0, MAX_LENGTH - _text.size()));
    std::ranges::replace_if(
        added, [](char32_t character) { return character < U' '; }, U' ');
    _text.insert(start, added);
    MoveTo(start + added.size(), false);
}

void EditBuffer::Erase(int direction, bool byWord) {
    // At the edge of the text nothing becomes selected, and the insertion changes nothing.
    if (_caret == _anchor)
        MoveTo(Neighbour(direction, byWord), true);
    Insert({});
}

std::size_t EditBuffer::Neighbour(int direction, bool byWord) const {
    const std::size_t end = direction < 0 ? 0 : _text.size();
    std::size_t position = _caret;
    if (!byWord)
        return position == end ? end : position + direction;
    // Spaces are crossed first, then the word: in "ab  cd" going left, 6 leads to 4 and 4 to 0.
    for (const bool overSpaces : {true, false})
        while (position != end && (_text[direction < 0 ? position - 1 : position] == U' ') == overSpaces)
            position += direction;
    return position;
}

} // namespace Orvane::Interface
