/// The app's place among the other apps of the machine: links in and out, e-mail, and what the system allows it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Engine {

struct Email {
    std::string addressee, subject, body;
    /// An existing file, or empty.
    std::filesystem::path attachment;
};

class Activity {
public:
    /// A host opens web, mail and store addresses for anybody, and other schemes only for an app that we know.
    enum class Addressee { Anyone, KnownApp };

    virtual ~Activity() = default;

    /// Called, on any thread, when the program that was started to open an address finds nothing to open it with.
    using FoundNothing = std::function<void()>;

    /// These three answer whether something was opened, or is being opened; `foundNothing`, if any, hears of a
    /// failure that comes later.
    virtual bool OpenUrl(const std::string& url, Addressee addressee, FoundNothing foundNothing) = 0;
    virtual bool ComposeEmail(const Email& email) = 0;
    virtual bool OpenAppSettings() = 0;

    /// The link that started or resumed the app, once; empty without one.
    virtual std::string TakeLaunchUrl() = 0;
    virtual bool AreNotificationsEnabled() const = 0;
};

} // namespace Engine
