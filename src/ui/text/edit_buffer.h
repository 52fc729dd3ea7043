/// One line of text that is being edited, with its caret and selection. Positions count code points.
#pragma once

#include <string>

namespace Orvane::Interface {

class EditBuffer {
public:
    static constexpr std::size_t MAX_LENGTH = 1000;

    const std::u32string& Text() const { return _text; }
    std::size_t Caret() const { return _caret; }
    std::size_t SelectionStart() const { return std::min(_caret, _anchor); }
    std::size_t SelectionEnd() const { return std::max(_caret, _anchor); }
    std::u32string Selected() const { return _text.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }

    /// With `select` the selection's other end stays.
    void MoveTo(std::size_t position, bool select);
    /// By a character or a word; `direction` is -1 or 1. Without `select`, a selection collapses to that end instead.
    void Move(int direction, bool byWord, bool select);
    void SelectAll();

    /// In place of the selection. Line breaks and tabs become spaces.
    void Insert(std::u32string_view text);
    /// The selection, or else a character or word beside the caret.
    void Erase(int direction, bool byWord);

private:
    std::size_t Neighbour(int direction, bool byWord) const;

    std::u32string _text;
    std::size_t _caret = 0, _anchor = 0;
};

} // namespace Orvane::Interface
