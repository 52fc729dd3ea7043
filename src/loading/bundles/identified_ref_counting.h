/// Registries that count the users of shared objects, and let go of an object with its last user. An empty id or
/// object is no error: its count reads NO_COUNT.
#pragma once

#include "engine/base/log.h"

#include <algorithm>
#include <limits>
#include <map>

namespace Orvane {

inline constexpr int NO_COUNT = std::numeric_limits<int>::min();

/// An id is a string, or has ToString.
template <class Id, class Object>
class IdentifiedRefCounting {
public:
    Object GetCachedObj(const Id& id) const {
        const auto found = _entries.find(id);
        return found == _entries.end() ? Object() : found->second.obj;
    }

    /// These three answer the new count. An id that is known keeps its object.
    int IncrementRefCount(const Id& id, const Object& obj) {
        if (id == Id())
            return NO_COUNT;
        if (obj == Object() && !_entries.contains(id)) {
            Engine::Log::Error("IdentifiedRefCounting.IncrementRefCount: null obj for the first ref increment: {}",
                               Text(id));
            return 0;
        }
        return ++_entries.try_emplace(id, Entry{obj}).first->second.refCount;
    }

    int DecrementRefCount(const Id& id) {
        if (id == Id())
            return NO_COUNT;
        const auto found = _entries.find(id);
        if (found == _entries.end()) {
            Engine::Log::Error("IdentifiedRefCounting.DecrementRefCount: ref count is already 0 for {}", Text(id));
            return 0;
        }
        const int count = --found->second.refCount;
        if (count == 0)
            _entries.erase(found);
        return count;
    }

    int DecrementRefCount(const Object& obj) {
        const auto found = std::ranges::find_if(_entries, [&](const auto& entry) { return entry.second.obj == obj; });
        return found == _entries.end() ? NO_COUNT : DecrementRefCount(found->first);
    }

private:
    struct Entry {
        Object obj;
        int refCount = 0;
    };

    static std::string Text(const Id& id) {
        if constexpr (std::is_same_v<Id, std::string>)
            return id;
        else
            return id.ToString();
    }

    std::map<Id, Entry> _entries;
};

/// For shared pointers that need no name.
template <class Pointer>
class RefCounting {
public:
    int IncrementRefCount(const Pointer& obj) { return obj ? ++_counts[obj] : NO_COUNT; }

    int DecrementRefCount(const Pointer& obj) {
        if (!obj)
            return NO_COUNT;
        const int count = --_counts[obj];
        if (count < 0)
            Engine::Log::Error("RefCounting.DecrementRefCount: ref count is already 0 for {}",
                               static_cast<const void*>(obj.get()));
        if (count <= 0)
            _counts.erase(obj);
        return std::max(count, 0);
    }

private:
    std::map<Pointer, int> _counts;
};

} // namespace Orvane
