/// Look-ups with a fallback.
#pragma once

namespace Orvane::DictionaryExtensions {

// A missing key adds no entry, unlike operator[]. The result is a copy, not a reference into the
// map.
template <class Map, class Key>
typename Map::mapped_type GetOrElse(const Map& map, const Key& key, typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : fallback;
}

} // namespace Orvane::DictionaryExtensions
