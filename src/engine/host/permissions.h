/// What the user allows the app to do. Permissions go by their Android names.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace Engine {

enum class PermissionResult { Granted, UserCancelled, Denied };

class Permissions {
public:
    using Names = std::span<const std::string_view>;

    virtual ~Permissions() = default;

    /// Whether all of them are held.
    virtual bool Has(Names names) const = 0;
    /// `answer` runs once, now or later, on any thread.
    virtual void Request(Names names, std::function<void(PermissionResult)> answer) = 0;
};

} // namespace Engine
