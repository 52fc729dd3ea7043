/// On a desktop the app's data is installed with it, and nothing needs a permission.
#pragma once

#include "engine/host/expansion_file.h"
#include "engine/host/permissions.h"

namespace Desktop {

// Request calls the answer before it returns, on the caller's thread, so whatever the answer
// touches must be ready before the call.
class GrantedPermissions final : public Engine::Permissions {
public:
    bool Has(Names) const override { return true; }
    void Request(Names, std::function<void(Engine::PermissionResult)> answer) override {
        answer(Engine::PermissionResult::Granted);
    }
};

// The paths are handed out without a look at the disk, and Fetch has nothing to do: the files have
// to be in place already.
class InstalledData final : public Engine::ExpansionFile {
public:
    explicit InstalledData(std::filesystem::path packaged) : _packaged(std::move(packaged)) {}

    std::optional<std::filesystem::path> Folder() const override { return _packaged; }
    std::optional<std::filesystem::path> MainFile() const override { return _packaged / "resources"; }
    void Fetch() override {}
    void CheckPermissionsAndShowAlert() override {}

private:
    std::filesystem::path _packaged;
};

} // namespace Desktop
