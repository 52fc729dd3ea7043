/// Weak references that read as null once their target is gone. Handles may be copied on any thread, but are
/// made and followed on the main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Engine {

/// Names one lifetime: a slot of the process-wide table, and the slot's generation when it was taken.
struct LifeToken {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsAlive() const;
    bool operator==(const LifeToken&) const = default;
};

/// The base of whatever can be the target of a Handle. A copy is a new target.
class Tracked {
public:
    LifeToken Token() const;

protected:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) noexcept { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
    ~Tracked() { Expire(); }

    /// Makes every handle null now, ahead of the destructor.
    void Expire();

private:
    mutable LifeToken _token;
    bool _expired = false;
};

[[noreturn]] void ThrowNullHandle();

/// Converts to and from `T*`. Following a null handle throws, which the frame loop logs and survives.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _target(target), _token(target ? target->Token() : LifeToken{}) {}
    /// For a target that is not Tracked itself, such as an interface, and lives as long as `owner`.
    Handle(T& target, const Tracked& owner) : _target(&target), _token(owner.Token()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : _target(other.Get()), _token(other.Token()) {}

    T* Get() const { return _token.IsAlive() ? _target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!_token.IsAlive())
            ThrowNullHandle();
        return *_target;
    }
    LifeToken Token() const { return _token; }

private:
    T* _target = nullptr;
    LifeToken _token;
};

/// Wraps a callback so that it does nothing once `owner` is gone: `Load(url, Bind(*this, [this](Result) {...}))`.
template <class Callback>
auto Bind(const Tracked& owner, Callback callback) {
    return [token = owner.Token(), callback = std::move(callback)](auto&&... args) mutable {
        if (token.IsAlive())
            callback(std::forward<decltype(args)>(args)...);
    };
}

} // namespace Engine
