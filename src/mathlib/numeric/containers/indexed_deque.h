/// A double-ended queue whose items keep their index while others come and go. Reading or removing what is not there
/// throws std::out_of_range.
#pragma once

#include <deque>
#include <stdexcept>

namespace Orvane::MathLib {

template <class T>
class IndexedDeque {
public:
    int Count() const { return int(_deque.size()); }
    int FirstIndex() const { return _firstIndex; }
    void SetFirstIndex(int index) { _firstIndex = index; }
    int LastIndex() const { return _firstIndex + Count() - 1; }

    const T& operator[](int index) const { return _deque.at(std::size_t(index - _firstIndex)); }
    const T& First() const { return (*this)[FirstIndex()]; }
    const T& Last() const { return (*this)[LastIndex()]; }

    void AddFirst(T item) {
        if (!_deque.empty())
            --_firstIndex;
        _deque.push_front(std::move(item));
    }
    void AddLast(T item) { _deque.push_back(std::move(item)); }
    void RemoveFirst() {
        RequireItems();
        _deque.pop_front();
        ++_firstIndex;
    }
    void RemoveLast() {
        RequireItems();
        _deque.pop_back();
    }
    void Clear() { *this = {}; }

private:
    void RequireItems() const {
        if (_deque.empty())
            throw std::out_of_range("the deque is empty");
    }

    std::deque<T> _deque;
    int _firstIndex = 0;
};

} // namespace Orvane::MathLib
