/// The engine with a packaged folder of its own, and small assets to put into it.
#pragma once

#include "bake/bundles/bundle_writer.h"
#include "engine/graphics/mesh.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

namespace Testing {

class AssetTest : public testing::Test {
protected:
    using Path = std::filesystem::path;

    /// A triangle whose width tells it from others.
    static Engine::MeshData Triangle(float width) {
        return {.vertices = {{0, 0, 0}, {0, 1, 0}, {width, 0, 0}}, .subMeshes = {{0, 1, 2}}};
    }

    static void Write(const Path& file, const Engine::Bytes& content) {
        ASSERT_FALSE(Engine::Files::WriteAtomically(file, content));
    }

    /// The loaders' run, or the one of a layer above that the test uses.
    explicit AssetTest(void (*makeRun)() = Runs::Loading) {
        std::filesystem::create_directories(Resources());
        std::filesystem::create_directory_symlink(DataDir() / "resources/Shaders", Resources() / "Shaders");
        makeRun();
        app.Host().services.folders.packaged = app.Host().home / "package";
    }

    Path Resources() { return app.Host().home / "package/resources"; }
    Path Streaming() { return app.Host().home / "package/streaming"; }
    Path Data() { return app.Host().services.folders.data; }

    EngineDriver app{{.graphics = false}};
};

} // namespace Testing
