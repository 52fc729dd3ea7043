/// The bulk of the packaged data, which an app store may deliver apart from the program.
#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

class ExpansionFile {
public:
    virtual ~ExpansionFile() = default;

    /// None while the storage is not available.
    virtual std::optional<std::filesystem::path> Folder() const = 0;
    /// None while it is missing.
    virtual std::optional<std::filesystem::path> MainFile() const = 0;
    /// Starts the download; MainFile tells when it has ended.
    virtual void Fetch() = 0;
    /// Explains to the user why the app must read the storage, and asks for that.
    virtual void CheckPermissionsAndShowAlert() = 0;
};

} // namespace Engine
