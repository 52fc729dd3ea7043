/// Pairs the objects and components of a cloned subtree with their copies.
#pragma once

#include "engine/base/handle.h"

#include <unordered_map>

namespace Engine {

class CloneMap {
public:
    void Add(const Tracked& original, Tracked& copy) { _copies[&original] = &copy; }

    /// Points `handle` at the copy of its target; a target outside the subtree stays.
    template <class T>
    void Relink(Handle<T>& handle) const {
        if (const auto found = _copies.find(handle.Get()); found != _copies.end())
            handle = static_cast<T*>(found->second);
    }

private:
    std::unordered_map<const Tracked*, Tracked*> _copies;
};

} // namespace Engine
