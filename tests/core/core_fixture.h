/// A running engine without graphics, whose packaged data is only what the test writes.
#pragma once

#include "core/utils/file_utils.h"
#include "support/basics/logged_errors.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>

namespace Testing {

class CoreFixture : public testing::Test {
protected:
    CoreFixture() { host.services.folders.packaged = host.home / "packaged"; }

    void Package(const std::string& path, std::string_view content) {
        Orvane::Utils::WriteAllText(host.services.folders.packaged / path, content);
    }

    EngineDriver driver{{.graphics = false}};
    ScriptedHost& host = driver.Host();
};

} // namespace Testing
