/// Multicast callbacks for the main thread. Handlers run in the order they were connected, and may connect,
/// disconnect or destroy the event while it is raised; one connected during a raise first runs at the next.
#pragma once

#include "engine/base/handle.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

namespace Detail {

struct EventSlot {
    bool connected = true;
    std::optional<LifeToken> owner;

    bool IsLive() const { return connected && (!owner || owner->IsAlive()); }
};

} // namespace Detail

/// Keeps one handler connected for as long as it lives. It may outlive the event.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<Detail::EventSlot> slot) : _slot(std::move(slot)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        Disconnect();
        _slot = std::move(other._slot);
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (const auto slot = std::exchange(_slot, {}).lock())
            slot->connected = false;
    }

private:
    std::weak_ptr<Detail::EventSlot> _slot;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    /// A copy has no handlers: a cloned object does not inherit the listeners of the original.
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    Connection Connect(Handler handler) { return Connection(Append(std::move(handler), std::nullopt)); }
    /// Stays connected for as long as `owner` lives.
    void Connect(const Tracked& owner, Handler handler) { Append(std::move(handler), owner.Token()); }
    /// Like Connect, in place of all earlier handlers.
    void Replace(const Tracked& owner, Handler handler) {
        Clear();
        Connect(owner, std::move(handler));
    }

    void Clear() {
        if (const auto slots = std::exchange(_slots, nullptr))
            for (const auto& slot : *slots)
                slot->connected = false;
    }

    bool HasHandlers() const {
        if (_slots)
            for (const auto& slot : *_slots)
                if (slot->IsLive())
                    return true;
        return false;
    }

    void Raise(Args... args) const {
        if (const auto slots = _slots)
            for (const auto& slot : *slots)
                if (slot->IsLive())
                    slot->handler(args...);
    }

private:
    struct Slot : Detail::EventSlot {
        Handler handler;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    // The list is replaced, never changed, so a raise in progress keeps the one it started with.
    std::shared_ptr<Slot> Append(Handler handler, std::optional<LifeToken> owner) {
        auto slots = std::make_shared<Slots>();
        if (_slots)
            for (const auto& slot : *_slots)
                if (slot->IsLive())
                    slots->push_back(slot);
        auto added = std::make_shared<Slot>();
        added->connected = bool(handler);
        added->owner = owner;
        added->handler = std::move(handler);
        slots->push_back(added);
        _slots = std::move(slots);
        return added;
    }

    std::shared_ptr<const Slots> _slots;
};

} // namespace Engine
