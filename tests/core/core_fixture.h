/// A running engine without graphics and the core's run, whose packaged data is only what the test writes.
#pragma once

#include "core/start_core.h"
#include "core/utils/file_utils.h"
#include "support/basics/logged_errors.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>

namespace Testing {

class CoreFixture : public testing::Test {
protected:
    /// The core's run is made at each start unless the test makes it itself.
    explicit CoreFixture(bool makesRun = true)
        : driver({.graphics = false, .makeRun = makesRun ? std::function<void()>(Orvane::StartCore) : nullptr}) {
        host.services.folders.packaged = host.home / "packaged";
    }

    void Package(const std::string& path, std::string_view content) {
        Orvane::Utils::WriteAllText(host.services.folders.packaged / path, content);
    }

    EngineDriver driver;
    ScriptedHost& host = driver.Host();
};

} // namespace Testing
