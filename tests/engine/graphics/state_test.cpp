// Counts what reaches the driver: the calls below take the place of the driver's own for this test program, and
// hand each call on to it.
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "support/engine/engine_driver.h"

#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

struct DriverCalls {
    int programs = 0, switches = 0, textures = 0;
} calls;

template <class Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {
void glUseProgram(GLuint program) {
    static const auto real = Real<void (*)(GLuint)>("glUseProgram");
    ++calls.programs;
    real(program);
}
void glEnable(GLenum capability) {
    static const auto real = Real<void (*)(GLenum)>("glEnable");
    ++calls.switches;
    real(capability);
}
void glDisable(GLenum capability) {
    static const auto real = Real<void (*)(GLenum)>("glDisable");
    ++calls.switches;
    real(capability);
}
void glBindTexture(GLenum target, GLuint texture) {
    static const auto real = Real<void (*)(GLenum, GLuint)>("glBindTexture");
    ++calls.textures;
    real(target, texture);
}
}

using namespace Engine;

TEST(StateCache, RepeatedStateOfManyDrawsReachesTheDriverOnce) {
    Testing::EngineDriver driver{{.width = 160, .height = 120}};
    SceneObject::Create("Camera").AddComponent<Camera>(
        CameraSettings{.orthographic = true, .orthographicSize = 60, .nearClipPlane = -100, .farClipPlane = 100});
    constexpr int SQUARES = 12;
    const TexturePtr texture = Texture::Create(Image::Filled(1, 1, Color32{255, 0, 0}));
    for (int square = 0; square < SQUARES; ++square) {
        auto& renderer =
            SceneObject::Create("Square").AddComponent<MeshRenderer>(nullptr, Material::Create("Unlit/Transparent"));
        renderer.OwnMesh().SetQuad(Rect::Around({float(square * 8 - 48), 0}, {6, 6}));
        renderer.SharedMaterial()->SetMainTexture(texture);
    }
    driver.StepRendered();
    ASSERT_GT(calls.programs, 0) << "the driver's calls are counted";
    ASSERT_GT(calls.textures, 0);
    driver.StepRendered();

    // Twelve draws of one program with one texture: what the last frame left bound is still bound. The clear and
    // the copy to the window switch the scissor and the blend a few times.
    calls = {};
    driver.StepRendered();
    EXPECT_EQ(calls.programs, 0);
    EXPECT_EQ(calls.textures, 0);
    EXPECT_LE(calls.switches, 8);
}
