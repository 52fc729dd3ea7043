/*
 * Reads a shader file line by line and sorts it into directives, which start with `@`, and GLSL
 * text, which is gathered for each pass and stage. What stands before the first `@pass` is copied
 * into the passes that follow. Glsl later wraps one stage of one pass in the preludes for a given
 * set of keyword bits. The parser keeps the current pass and stage as state, so the order of lines
 * matters. Helpers that meet a bad word throw, and Include adds the file and line.
 */
#include "engine/graphics/internal/shader_source.h"

#include "engine/base/strings.h"

#include <fmt/core.h>
#include <set>
#include <span>
#include <stdexcept>

namespace Engine {
namespace {

// Each keyword doubles the variants, so four give 1 << 4 = 16 combinations for each pass and
// stage.
constexpr std::size_t MAX_KEYWORDS = 4;
/// The most passes that one `@pass` may stand for.
constexpr int MAX_REPEATS = 16;

// Comes before the property declarations, which rely on the default precisions set here. Linear
// fog from 10 to 30 leaves a visibility of (30 - 20) / 20 = 0.5 at distance 20, and the max with
// 1e-5 avoids a division by zero when both ends are equal.
constexpr std::string_view COMMON_PRELUDE = R"(
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp samplerCube;
uniform mat4 uModelViewProjection, uModelView, uProjection, uView, uModel, uWorldToObject;
uniform mat3 uNormalToWorld;
uniform vec3 uCameraPosition, uObjectCamera, uLightDirection, uObjectLight, uLightColor, uAmbient;
uniform vec4 uViewport;
uniform vec2 uTargetSize;
uniform float uTime;
// The number of the pass being drawn, for passes that differ only by it and so share one program.
uniform float uPass;
// Fog: x is 0 without it, 1 linear, 2 exponential, 3 exponential squared; y the density; z and w where linear fog
// starts and is whole, in units from the camera.
uniform vec4 uFogColor, uFogParams;
#define TILED(tiling, coordinates) ((coordinates) * tiling.xy + tiling.zw)
vec4 ToClip(vec3 position) { return uModelViewProjection * vec4(position, 1.0); }
float Luminance(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }
float FogVisibility(float distance) {
    if (uFogParams.x < 0.5)
        return 1.0;
    if (uFogParams.x < 1.5)
        return clamp((uFogParams.w - distance) / max(uFogParams.w - uFogParams.z, 1e-5), 0.0, 1.0);
    float thickness = uFogParams.y * max(distance, 0.0);
    return exp(uFogParams.x < 2.5 ? -thickness : -thickness * thickness);
}
float FogVisibilityAt(vec3 objectPosition) { return FogVisibility(length((uModelView * vec4(objectPosition, 1.0)).xyz)); }
// Without fog a colour is left exactly as it was.
vec3 ApplyFog(vec3 color, float visibility) {
    return uFogParams.x < 0.5 ? color : mix(uFogColor.rgb, color, clamp(visibility, 0.0, 1.0));
}
)";

// The locations are in the order in which Mesh uploads the attributes.
constexpr std::string_view VERTEX_PRELUDE = R"(
#define VARYING out
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aUv2;
layout(location = 5) in vec4 aColor;
)";

// The shader writes its own main, which this renames to ShadeFragment, so that the epilogue can
// define the real main around it and still change fragColor afterwards.
constexpr std::string_view FRAGMENT_PRELUDE = R"(
#define VARYING in
out vec4 fragColor;
#define main ShadeFragment
)";

// Red alone would leave the left eye blind to a blue planet, so it gets the brightness.
constexpr std::string_view FRAGMENT_EPILOGUE = R"(
#undef main
void main() {
    ShadeFragment();
#ifdef EYE_LEFT
    fragColor.r = Luminance(fragColor.rgb);
#endif
}
)";

using Words = std::span<const std::string_view>;

std::string_view WordAt(Words words, std::size_t index) {
    if (index >= words.size())
        throw std::invalid_argument("a value is missing");
    return words[index];
}

template <class Number>
Number ToNumber(std::string_view word) {
    if (const auto number = Strings::Parse<Number>(word))
        return *number;
    throw std::invalid_argument(fmt::format("\"{}\" is not a number", word));
}

template <class T>
T Choose(std::string_view word, std::initializer_list<std::pair<std::string_view, T>> choices) {
    for (const auto& [name, value] : choices)
        if (name == word)
            return value;
    throw std::invalid_argument(fmt::format("\"{}\" is not known here", word));
}

int ToQueue(std::string_view word) {
    // `Transparent-5` splits into the name and `-5`, the sign staying with the number. Without a
    // sign, `substr(0, npos)` is the whole word.
    const std::size_t sign = word.find_first_of("+-");
    const int base = Choose<int>(word.substr(0, sign), {{"Background", RenderQueue::BACKGROUND},
                                                        {"Geometry", RenderQueue::GEOMETRY},
                                                        {"Transparent", RenderQueue::TRANSPARENT},
                                                        {"Overlay", RenderQueue::OVERLAY}});
    return sign == std::string_view::npos ? base : base + ToNumber<short>(word.substr(sign));
}

Blend ToBlend(std::string_view word) {
    return Choose<Blend>(word, {{"off", Blend::Off},
                                {"alpha", Blend::Alpha},
                                {"premultiplied", Blend::Premultiplied},
                                {"additive", Blend::Additive},
                                {"add", Blend::Add},
                                {"screen", Blend::Screen},
                                {"veil", Blend::Veil},
                                {"multiply", Blend::Multiply},
                                {"cover", Blend::Cover}});
}

Vector4 ToPlainColor(std::string_view word) {
    return Choose<Vector4>(word, {{"white", {1, 1, 1, 1}},
                                  {"black", {0, 0, 0, 1}},
                                  {"clear", {0, 0, 0, 0}},
                                  {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                  {"bump", {0.5f, 0.5f, 1, 0}}});
}

bool ToSwitch(std::string_view word) {
    return Choose<bool>(word, {{"on", true}, {"off", false}});
}

/// Token pasting is not part of GLSL ES 3.0, so TILED(map, ...) is spelled out here as TILED(map_Tiling, ...).
std::string ExpandTiled(std::string_view line) {
    std::string expanded(line);
    // `TILED(uMap, uv)` becomes `TILED(uMap_Tiling, uv)`. The search resumes one character on, so
    // it skips the call just handled but finds one nested in its arguments. A call with no comma
    // after it on the line is left as it is.
    for (std::size_t at = expanded.find("TILED("); at != std::string::npos; at = expanded.find("TILED(", at + 1))
        if (const std::size_t comma = expanded.find(',', at); comma != std::string::npos)
            expanded.insert(comma, "_Tiling");
    return expanded;
}

class Parser {
public:
    explicit Parser(const ShaderSource::FileReader& read) : _read(read) {}

    ShaderSource Parse(std::string_view path) {
        Include(path);
        if (_source.passes.empty())
            _source.passes.push_back(_shared);
        // A pass that stands for several is copied once its code is whole.
        std::vector<ShaderSource::Pass> passes;
        // `_repeats` has one entry for each `@pass`. For a file without any it is empty, so the
        // single pass made from `_shared` counts once. Repeats of 1 and 3 turn passes A, B into A,
        // B, B, B.
        for (std::size_t i = 0; i < _source.passes.size(); ++i)
            passes.insert(passes.end(), i < _repeats.size() ? std::size_t(_repeats[i]) : 1, _source.passes[i]);
        _source.passes = std::move(passes);
        return std::move(_source);
    }

private:
    // Before the first `@pass` this is `_shared`, so code and state written there become the
    // starting point of the later passes; afterwards it is the newest pass.
    ShaderSource::Pass& CurrentPass() { return _source.passes.empty() ? _shared : _source.passes.back(); }

    void Include(std::string_view path) {
        // A path is read once per parse, which also ends circular includes. Its code goes to the
        // pass and stage current at that first include, and a repeat adds nothing.
        if (!_included.emplace(path).second)
            return;
        const auto text = _read(path);
        if (!text)
            throw std::runtime_error(fmt::format("there is no file {}", path));
        int number = 0;
        AddCode("#line 1");
        for (const std::string_view line : Strings::Lines(*text)) {
            ++number;
            if (!line.starts_with('@')) {
                AddCode(ExpandTiled(line));
                continue;
            }
            // For `@blend off // x` the find gives 11 and the count is 10, which cuts the comment
            // off. Without a comment npos - 1 is still huge, so substr takes the rest of the line.
            auto words = Strings::Split(line.substr(1, line.find("//") - 1), ' ');
            std::erase(words, "");
            try {
                // Arguments are evaluated in no fixed order, so for a bare `@` the subspan may run
                // before WordAt throws, and an offset of 1 into an empty span would be undefined.
                Directive(WordAt(words, 0), Words(words).subspan(words.empty() ? 0 : 1));
            } catch (const std::exception& error) {
                // An error in an included file passes through here at each level, so its message
                // lists the chain of files and lines, outermost first.
                throw std::runtime_error(fmt::format("{}:{}: {}", path, number, error.what()));
            }
            AddCode(fmt::format("#line {}", number + 1));
        }
    }

    void AddCode(std::string_view line) {
        // An empty `_stage` differs from both values, so common code passes both tests and lands
        // in both texts.
        if (_stage != ShaderSource::Stage::Fragment)
            CurrentPass().vertex.append(line).push_back('\n');
        if (_stage != ShaderSource::Stage::Vertex)
            CurrentPass().fragment.append(line).push_back('\n');
    }

    void Directive(std::string_view name, Words values) {
        if (name == "include") {
            Include(WordAt(values, 0));
        } else if (name == "property") {
            AddProperty(WordAt(values, 0), WordAt(values, 1), values);
        } else if (name == "queue") {
            _source.queue = ToQueue(WordAt(values, 0));
        } else if (name == "tag") {
            _source.tags[std::string(WordAt(values, 0))] = WordAt(values, 1);
        } else if (name == "keywords") {
            // The position in this list is the keyword's bit in Glsl, so the order of the
            // `@keywords` lines, those of included files too, sets the numbering.
            _source.keywords.insert(_source.keywords.end(), values.begin(), values.end());
            if (_source.keywords.size() > MAX_KEYWORDS)
                throw std::invalid_argument("too many keywords");
        } else if (name == "eyes") {
            _source.hasEyes = true;
        } else if (name == "vertex") {
            _stage = ShaderSource::Stage::Vertex;
        } else if (name == "fragment") {
            _stage = ShaderSource::Stage::Fragment;
        } else if (name == "common") {
            _stage.reset();
        } else if (name == "pass") {
            const int repeats = values.empty() ? 1 : ToNumber<int>(values[0]);
            if (repeats < 1 || repeats > MAX_REPEATS)
                throw std::invalid_argument(fmt::format("a pass stands for 1 to {} passes", MAX_REPEATS));
            _source.passes.push_back(_shared);
            _repeats.push_back(repeats);
            _stage.reset();
        } else {
            SetState(CurrentPass().state, name, values);
        }
    }

    static void SetState(RenderState& state, std::string_view name, Words values) {
        if (name == "blend")
            state.blend = ToBlend(WordAt(values, 0));
        else if (name == "zwrite")
            state.depthWrite = ToSwitch(WordAt(values, 0));
        else if (name == "ztest")
            state.depthTest = ToSwitch(WordAt(values, 0));
        else if (name == "cull")
            state.cull =
                Choose<Cull>(WordAt(values, 0), {{"back", Cull::Back}, {"front", Cull::Front}, {"off", Cull::Off}});
        else if (name == "offset")
            state.polygonOffset = {ToNumber<float>(WordAt(values, 0)), ToNumber<float>(WordAt(values, 1))};
        else
            throw std::invalid_argument(fmt::format("@{} is not a directive", name));
    }

    /// The default starts at the third of `values`.
    void AddProperty(std::string_view type, std::string_view name, Words values) {
        // The caller has already read the first two words with WordAt, which throws if one is
        // missing, so the offset is within the span.
        const Words given = values.subspan(2);
        if (type == "cube") {
            _source.properties.push_back({std::string(name), true, ToPlainColor("black")});
            _source.declarations += fmt::format("uniform samplerCube {};\n", name);
            return;
        }
        if (type == "texture") {
            _source.properties.push_back({std::string(name), true, ToPlainColor(given.empty() ? "white" : given[0])});
            // The `_Tiling` name must match the one that ExpandTiled inserts.
            _source.declarations += fmt::format("uniform sampler2D {0};\nuniform vec4 {0}_Tiling, {0}_Texel;\n", name);
            return;
        }
        const auto glslType =
            Choose<std::string_view>(type, {{"float", "float"}, {"vector", "vec4"}, {"color", "vec4"}});
        // `@property color uTint 0.5` gives (0.5, 1, 1, 1), while a vector with the same word
        // gives (0.5, 0, 0, 0).
        const float unset = type == "color" ? 1 : 0;
        const auto part = [&](std::size_t i) { return i < given.size() ? ToNumber<float>(given[i]) : unset; };
        _source.properties.push_back({std::string(name), false, {part(0), part(1), part(2), part(3)}});
        _source.declarations += fmt::format("uniform {} {};\n", glslType, name);
    }

    // A reference, so the reader must outlive the parser, as it does in ShaderSource::Parse.
    const ShaderSource::FileReader& _read;
    ShaderSource _source;
    /// How many passes each `@pass` stands for, in order.
    std::vector<int> _repeats;
    /// What stands before the first pass.
    ShaderSource::Pass _shared;
    /// None for both.
    std::optional<ShaderSource::Stage> _stage;
    std::set<std::string, std::less<>> _included;
};

} // namespace

ShaderSource ShaderSource::Parse(std::string_view path, const FileReader& read) {
    return Parser(read).Parse(path);
}

void ShaderSource::SetEye(Eye eye) {
    for (Pass& pass : passes)
        pass.state.eye = eye;
}

std::string ShaderSource::Glsl(int pass, Stage stage, unsigned keywordBits) const {
    const Pass& code = passes.at(pass);
    // `#version` has to be the first line of a GLSL ES 3.0 shader, and the defines come next so
    // that an `#ifdef` in the later text sees them.
    std::string text = "#version 300 es\n";
    // With keywords A, B and C, bits of 5 define A and C.
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (keywordBits & (1u << i))
            text += fmt::format("#define {}\n", keywords[i]);
    if (code.state.eye != Eye::Both)
        text += code.state.eye == Eye::Left ? "#define EYE_LEFT\n" : "#define EYE_RIGHT\n";
    text.append(COMMON_PRELUDE).append(declarations);
    if (stage == Stage::Vertex)
        return text.append(VERTEX_PRELUDE).append(code.vertex);
    return text.append(FRAGMENT_PRELUDE).append(code.fragment).append(FRAGMENT_EPILOGUE);
}

} // namespace Engine
