/*
 * Finds shader files by name, turns their properties into default values, and builds GL programs
 * as passes are first drawn. Find goes through the stage's cache and LoadSource to the
 * constructor, which lays out an empty table of programs. ProgramFor later fills that table,
 * choosing the entry by the pass and by the keywords that are on globally or in the material.
 * Global values and global keywords live together in the current stage, not in a shader.
 */
#include "engine/graphics/shader.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/graphics/gl/device.h"
#include "engine/graphics/gl/program.h"
#include "engine/graphics/internal/shader_source.h"
#include "engine/graphics/internal/stage.h"
#include "engine/graphics/material.h"
#include "engine/resources/resources.h"

namespace Engine {
namespace {

std::optional<std::string> ReadShaderFile(std::string_view path) {
    const auto file = Resources::Find(fmt::format("Shaders/{}", path), {""});
    return file ? Files::ReadText(*file) : std::nullopt;
}

std::optional<ShaderSource> ParseIfPresent(std::string_view name) {
    const std::string path = fmt::format("{}.shader", name);
    return ReadShaderFile(path) ? std::optional(ShaderSource::Parse(path, ReadShaderFile)) : std::nullopt;
}

// A file of the exact name wins. Otherwise "Sky_L" falls back to "Sky", set to the left eye, and
// "Sky_R" to the same file for the right one, but only if that source has eyes; if not, the name
// counts as absent.
std::optional<ShaderSource> LoadSource(std::string_view name) {
    auto source = ParseIfPresent(name);
    if (source || !(name.ends_with("_L") || name.ends_with("_R")))
        return source;
    source = ParseIfPresent(name.substr(0, name.size() - 2));
    if (!source || !source->hasEyes)
        return std::nullopt;
    source->SetEye(name.back() == 'L' ? Eye::Left : Eye::Right);
    return source;
}

/// Apart from where its lines came from.
bool SameCode(std::string_view a, std::string_view b) {
    const auto numbered = [](std::string_view line) { return line.starts_with("#line"); };
    std::vector<std::string_view> linesA = Strings::Lines(a), linesB = Strings::Lines(b);
    std::erase_if(linesA, numbered);
    std::erase_if(linesB, numbered);
    return linesA == linesB;
}

} // namespace

// The parameter is moved into `_source`, so the later members read from there. Members are
// initialised in the order of the class, which must therefore keep `_source` ahead of `_keywords`
// and `_programs`.
Shader::Shader(std::string name, ShaderSource source)
    : _name(std::move(name)), _source(std::make_unique<ShaderSource>(std::move(source))),
      _keywords(_source->keywords.begin(), _source->keywords.end()),
      _programs(_source->passes.size() * _source->KeywordCombinations()) {
    for (const auto& [propertyName, isTexture, value] : _source->properties) {
        const PropertyId id = propertyName;
        if (isTexture) {
            _defaults.Set(id, value);
            // The vector set just before stays beside the texture under the same id; the 1×1
            // texture shows that same colour until a material supplies a picture.
            _defaults.Set(id,
                          Texture::Create(Image::Filled(1, 1, Color32::From({value.x, value.y, value.z, value.w}))));
            _defaults.Set(id.Tiling(), Vector4{1, 1, 0, 0});
        } else {
            _defaults.Set(id, value);
        }
    }
}

Shader::~Shader() = default;

ShaderPtr Shader::Find(std::string_view name) {
    return Stage::Current().shaders.Get(name, [&] {
        ShaderPtr shader;
        Log::Guarded("Reading a shader", [&] {
            if (auto source = LoadSource(name))
                shader = std::make_shared<Shader>(std::string(name), std::move(*source));
        });
        return shader;
    });
}

void Shader::SetGlobalFloat(PropertyId id, float value) {
    SetGlobalVector(id, {value, 0, 0, 0});
}

void Shader::SetGlobalVector(PropertyId id, Vector4 value) {
    Stage::Current().globals.Set(id, value);
}

void Shader::SetGlobalTexture(PropertyId id, TexturePtr texture) {
    Stage::Current().globals.Set(id, std::move(texture));
}

TexturePtr Shader::GetGlobalTexture(PropertyId id) {
    const auto* value = Stage::Current().globals.Find(id);
    return value ? value->texture : nullptr;
}

// A keyword is a global float under its own name, so SetGlobalFloat with any value but 0 switches
// it on as well.
void Shader::SetGlobalKeyword(PropertyId keyword, bool enabled) {
    SetGlobalFloat(keyword, enabled ? 1 : 0);
}

bool Shader::IsGlobalKeywordEnabled(PropertyId keyword) {
    const auto* value = Stage::Current().globals.Find(keyword);
    return value && value->vector.x != 0;
}

int Shader::Queue() const {
    return _source->queue;
}

int Shader::PassCount() const {
    return int(_source->passes.size());
}

std::string_view Shader::Tag(std::string_view name) const {
    const auto found = _source->tags.find(name);
    return found == _source->tags.end() ? std::string_view() : found->second;
}

Gl::Program& Shader::ProgramFor(int pass, const Material* material) const {
    unsigned bits = 0;
    for (std::size_t i = 0; i < _keywords.size(); ++i)
        if (IsGlobalKeywordEnabled(_keywords[i]) || (material && material->IsKeywordEnabled(_keywords[i])))
            bits |= 1u << i;
    const unsigned combinations = _source->KeywordCombinations();
    // With 4 combinations, pass 1 under bits 2 has entry 1 × 4 + 2 = 6. A pass outside the table
    // makes at() throw.
    auto& program = _programs.at(pass * combinations + bits);
    if (program)
        return *program;
    const auto& passes = _source->passes;
    for (std::size_t other = 0; other < passes.size() && !program; ++other) {
        // Only programs that are already built under the same keyword bits can be shared. The eye
        // is compared too, since passes with equal text may still differ in it.
        const auto& same = _programs[other * combinations + bits];
        if (same && SameCode(passes[other].vertex, passes[pass].vertex) &&
            SameCode(passes[other].fragment, passes[pass].fragment) &&
            passes[other].state.eye == passes[pass].state.eye)
            program = same;
    }
    if (!program)
        program = std::make_shared<Gl::Program>(fmt::format("{}, pass {}", _name, pass),
                                                _source->Glsl(pass, ShaderSource::Stage::Vertex, bits),
                                                _source->Glsl(pass, ShaderSource::Stage::Fragment, bits));
    return *program;
}

} // namespace Engine
