#include "engine/base/handle.h"

#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

struct LifeTable {
    /// Generations start at 1, so the default token is never alive.
    std::vector<std::uint32_t> generations{1};
    std::vector<std::uint32_t> freeSlots;
};

// Never destroyed, since objects with static lifetime may be tracked.
LifeTable& Table() {
    static auto* table = new LifeTable;
    return *table;
}

} // namespace

bool LifeToken::IsAlive() const {
    return Table().generations[slot] == generation;
}

LifeToken Tracked::Token() const {
    if (_token.slot == 0 && !_expired) {
        LifeTable& table = Table();
        if (table.freeSlots.empty()) {
            table.freeSlots.push_back(std::uint32_t(table.generations.size()));
            table.generations.push_back(1);
        }
        _token = {table.freeSlots.back(), table.generations[table.freeSlots.back()]};
        table.freeSlots.pop_back();
    }
    return _token;
}

void Tracked::Expire() {
    if (_token.slot != 0) {
        ++Table().generations[_token.slot];
        Table().freeSlots.push_back(_token.slot);
    }
    _token = {};
    _expired = true;
}

void ThrowNullHandle() {
    throw std::logic_error("use of an object that is missing or destroyed");
}

} // namespace Engine
