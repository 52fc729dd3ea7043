/*
 * Shader text is parsed into a ShaderSource, either from strings held here or from the project's
 * shader folder, and then checked at three depths. Parse errors are checked by message, generated
 * GLSL by the driver and by glslangValidator, and finished shaders by the pixels they leave. The
 * drawing tests first build an EngineDriver, then blit into a 2 x 2 target and read one pixel
 * back, so expected colours are shader outputs times 255, rounded.
 */
#include "engine/graphics/gl/program.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/internal/shader_source.h"
#include "support/basics/logged_errors.h"
#include "support/basics/test_paths.h"
#include "support/engine/engine_driver.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

// The reader knows a single file name and answers nullopt for others, so an include of another
// file fails as a missing one would on disk.
ShaderSource ParseText(const std::string& text) {
    return ShaderSource::Parse("test.shader", [&](std::string_view path) {
        return path == "test.shader" ? std::optional(text) : std::nullopt;
    });
}

std::vector<std::pair<std::string, ShaderSource>> EveryVariant() {
    const auto folder = SourceDir() / "assets/resources/Shaders";
    std::vector<std::pair<std::string, ShaderSource>> variants;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".shader")
            continue;
        const std::string path = entry.path().lexically_relative(folder);
        auto source = ShaderSource::Parse(path, [&](std::string_view file) { return Files::ReadText(folder / file); });
        variants.emplace_back(path, source);
        // The plain source was copied into the list above, so setting the eye here does not alter
        // it. The second eye replaces the first on the same object, and each is copied out before
        // the next is set.
        for (const auto& [suffix, eye] : {std::pair("_L", Eye::Left), std::pair("_R", Eye::Right)})
            if (source.hasEyes) {
                source.SetEye(eye);
                variants.emplace_back(path + suffix, source);
            }
    }
    return variants;
}

TEST(Shaders, EveryVariantCompilesAsEs30) {
    const EngineDriver driver({.width = 8, .height = 8});
    const TemporaryFolder folder;
    int programs = 0;
    for (const auto& [name, source] : EveryVariant())
        for (int pass = 0; pass < std::ssize(source.passes); ++pass)
            for (unsigned keywords = 0; keywords < source.KeywordCombinations(); ++keywords, ++programs) {
                const std::string label = fmt::format("{}-pass{}-keywords{}", name, pass, keywords);
                const std::string vertex = source.Glsl(pass, ShaderSource::Stage::Vertex, keywords);
                const std::string fragment = source.Glsl(pass, ShaderSource::Stage::Fragment, keywords);
                EXPECT_TRUE(Gl::Program(label, vertex, fragment).IsUsable());
                // The label carries name, pass and mask, so no variant overwrites another. The
                // validator picks the stage from the .vert or .frag ending.
                ASSERT_FALSE(Files::WriteAtomically(folder / (label + ".vert"), vertex));
                ASSERT_FALSE(Files::WriteAtomically(folder / (label + ".frag"), fragment));
            }
    // Without this, an empty shader folder would pass, as the loops would have checked nothing.
    EXPECT_GT(programs, 0);
    // The doubled braces come out of fmt as the {} that find replaces with file names. With "+",
    // find itself returns nonzero when a validator run fails, which the status check relies on.
    // The report's name does not match the pattern, so it is not validated itself.
    const std::string command = fmt::format(
        "cd '{}' && find . -name '*-pass*' -exec glslangValidator {{}} + > report.txt", folder.Path().string());
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << Files::ReadText(folder / "report.txt").value_or("");
}

TEST(Shaders, AMalformedFileIsNamedWithItsLine) {
    for (const char* line : {"@blend sideways", "@blend", "@", "@frobnicate on", "@queue Late", "@queue Overlay+x",
                             "@property matrix _M", "@property float", "@property float _F one", "@include missing",
                             "@keywords A B C D E", "@pass 0", "@pass 17", "@pass two"})
        EXPECT_THAT([&] { ParseText(std::string("// fine\n") + line); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("test.shader:2: ")))
            << line;
}

TEST(Shaders, PassesKeywordsAndGlobalsReachThePicture) {
    const EngineDriver driver({.width = 8, .height = 8});
    Material material(std::make_shared<Shader>("test", ParseText(R"(
@keywords GREEN
@property float _Red 0.2
uniform float _Blue;
@vertex
void main() { gl_Position = ToClip(aPosition); }
@pass
@fragment
void main() { fragColor = vec4(_Red, 0.0, _Blue, 1.0); }
@pass
@blend add
@fragment
void main() {
    fragColor = vec4(0.0);
#ifdef GREEN
    fragColor.g = 1.0;
#endif
}
)")));
    const auto target = RenderTexture::Create(2, 2);
    const auto drawn = [&](int pass = Graphics::ALL_PASSES) {
        Graphics::Blit(nullptr, target, material, pass);
        return target->ReadPixels().At(0, 0);
    };
    // Red is the property's default, 0.2 x 255 = 51. _Blue has no value yet and reads as 0, and
    // the second pass adds nothing while GREEN is off.
    EXPECT_EQ(drawn(), (Color32{51, 0, 0}));
    Shader::SetGlobalFloat("_Blue", 1);
    Shader::SetGlobalFloat("_Red", 1);
    Shader::SetGlobalKeyword("GREEN", true);
    // The global _Red of 1 does not override the declared property, so red stays 51. The
    // undeclared _Blue does take its global, and GREEN lets the second pass add full green.
    EXPECT_EQ(drawn(), (Color32{51, 255, 255}));
    material.SetFloat("_Blue", 0);
    // The material's own _Blue wins over the global one. Green is gone because pass 0 alone is
    // drawn.
    EXPECT_EQ(drawn(0), (Color32{51, 0, 0}));
    EXPECT_TRUE(material.HasProperty("_Red"));
    // Setting a value on the material does not make it a property; it has to be declared with
    // @property.
    EXPECT_FALSE(material.HasProperty("_Blue"));
}

TEST(Shaders, PassesOfOneCodeShareAProgramAndEachKnowsItsNumber) {
    const EngineDriver driver({.width = 8, .height = 8});
    const auto shader = std::make_shared<Shader>("test", ParseText(R"(
@vertex
void main() { gl_Position = ToClip(aPosition); }
@pass
@fragment
void main() { fragColor = vec4(uPass / 4.0, 0.0, 0.0, 1.0); }
@pass
@fragment
void main() { fragColor = vec4(uPass / 4.0, 0.0, 0.0, 1.0); }
@pass
@fragment
void main() { fragColor = vec4(0.0, uPass / 4.0, 0.0, 1.0); }
)"));
    Material material(shader);
    const auto target = RenderTexture::Create(2, 2);
    const auto drawn = [&](int pass) {
        Graphics::Blit(nullptr, target, material, pass);
        return target->ReadPixels().At(0, 0);
    };
    // Pass 1 gives 0.25 x 255 = 63.75, so 64. Drawing pass 0 next with the same program shows that
    // uPass is set anew and not left at 1.
    EXPECT_EQ(drawn(1), (Color32{64, 0, 0}));
    EXPECT_EQ(drawn(0), (Color32{0, 0, 0}));
    EXPECT_EQ(drawn(2), (Color32{0, 128, 0}));
    // Addresses are compared, so this asks for the very same program object, not an equal one.
    // Pass 2 writes green instead of red and needs its own.
    EXPECT_EQ(&shader->ProgramFor(0, &material), &shader->ProgramFor(1, &material));
    EXPECT_NE(&shader->ProgramFor(0, &material), &shader->ProgramFor(2, &material));

    // One directive may stand for several passes alike, after the passes before it.
    const auto repeated = std::make_shared<Shader>("repeated", ParseText(R"(
@vertex
void main() { gl_Position = ToClip(aPosition); }
@pass
@fragment
void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }
@pass 3
@fragment
void main() { fragColor = vec4(uPass / 4.0, 0.0, 0.0, 1.0); }
)"));
    // One single pass and three repeated ones make 4. The draws below index up to pass 3, so a
    // wrong count ends the test here.
    ASSERT_EQ(repeated->PassCount(), 4);
    Material many(repeated);
    const auto drawnOf = [&](int pass) {
        Graphics::Blit(nullptr, target, many, pass);
        return target->ReadPixels().At(0, 0);
    };
    EXPECT_EQ(drawnOf(0), (Color32{0, 255, 0}));
    EXPECT_EQ(drawnOf(1), (Color32{64, 0, 0}));
    EXPECT_EQ(drawnOf(3), (Color32{191, 0, 0}));
    EXPECT_EQ(&repeated->ProgramFor(1, &many), &repeated->ProgramFor(3, &many));
}

TEST(Shaders, EachEyeWritesOnlyItsChannels) {
    const EngineDriver driver({.width = 8, .height = 8});
    const auto blue = Texture::Create(Image::Filled(1, 1, {0, 0, 255}));
    const auto target = RenderTexture::Create(2, 2);
    Graphics::Blit(blue, target, *Material::Create("Unlit/Texture_L"));
    EXPECT_EQ(target->ReadOpaquePixels().At(0, 0), (Color32{29, 0, 0}));
    Graphics::Blit(blue, target, *Material::Create("Unlit/Texture_R"));
    // The second blit leaves the red 29 of the first in place, which shows that the right eye
    // masks its writes instead of clearing the target.
    EXPECT_EQ(target->ReadOpaquePixels().At(0, 0), (Color32{29, 0, 255}));
    EXPECT_EQ(Shader::Find("Unlit/Black_L"), nullptr);
}

TEST(Shaders, OneThatDoesNotCompileIsLoggedAndDrawsNothing) {
    const EngineDriver driver({.width = 8, .height = 8});
    // The expectation is set before the draw that logs the error. The text itself parses without
    // throwing; it fails when the pass is compiled.
    ExpectError("broken, pass 0 does not compile");
    Graphics::Blit(nullptr, nullptr, Material(std::make_shared<Shader>("broken", ParseText("nonsense"))));
    EXPECT_EQ(Graphics::GetStatistics().drawCalls, 0);
}

} // namespace
