/// The assets of one kind that were asked for by name. It remembers the names that have none, too.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace Engine {

/// "A/B/C" gives "C".
inline std::string LastElement(std::string_view name) {
    return std::string(name.substr(name.rfind('/') + 1));
}

template <class T>
class AssetCache {
public:
    template <class Load>
    std::shared_ptr<T> Get(std::string_view name, Load&& load) {
        if (const auto found = _assets.find(name); found != _assets.end())
            return found->second;
        return _assets.emplace(name, load()).first->second;
    }

    bool Has(std::string_view name) const { return _assets.contains(name); }
    void Forget(const std::string& name) { _assets.erase(name); }
    void DropUnused() {
        std::erase_if(_assets, [](const auto& entry) { return entry.second.use_count() <= 1; });
    }

private:
    std::map<std::string, std::shared_ptr<T>, std::less<>> _assets;
};

} // namespace Engine
