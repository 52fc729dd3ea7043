/*
 * Builds a GLSL program from two sources, lists its active uniforms once, and fills them in at
 * each draw. FindUniforms settles where a uniform's value comes from: the pass, a built-in
 * function, a texture's size or a property. Use then binds the samplers' textures and sends the
 * numbers that changed, while Describe records the shapes of the same textures for a rehearsal.
 * Construction and Use need a current Device.
 */
#include "engine/graphics/gl/program.h"

#include "engine/base/log.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/gl/device.h"
#include "engine/graphics/gl/draw_call.h"
#include "engine/graphics/gl/rehearsal.h"

#include <GLES3/gl3.h>

namespace Engine::Gl {
namespace {

constexpr std::string_view TEXEL_SUFFIX = "_Texel";
constexpr std::string_view PASS = "uPass";
constexpr int MAX_TEXT = 2048;

// Numbers start at 1 and are not given out again, unlike GL names, so a shape recorded for a
// deleted program cannot match a later one.
int lastNumber = 0;

/// Logs what the compiler says about a stage that it refuses.
bool Attach(GLuint program, GLenum stage, const std::string& source, const std::string& label) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char message[MAX_TEXT] = "";
        glGetShaderInfoLog(shader, MAX_TEXT, nullptr, message);
        Log::Error("The shader {} does not compile: {}", label, message);
    }
    glAttachShader(program, shader);
    // Only marks the shader for deletion: it lives on while it is attached, and goes with the
    // program.
    glDeleteShader(shader);
    return compiled;
}

bool Link(GLuint program, const std::string& label) {
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[MAX_TEXT] = "";
        glGetProgramInfoLog(program, MAX_TEXT, nullptr, message);
        Log::Error("The shader {} does not link: {}", label, message);
    }
    return linked;
}

// Writes to the program in use, so that must be the right one already. Types outside this list,
// such as integers, are not sent.
void Send(GLint location, GLenum type, const float* numbers) {
    switch (type) {
    case GL_FLOAT: glUniform1fv(location, 1, numbers); break;
    case GL_FLOAT_VEC2: glUniform2fv(location, 1, numbers); break;
    case GL_FLOAT_VEC3: glUniform3fv(location, 1, numbers); break;
    case GL_FLOAT_VEC4: glUniform4fv(location, 1, numbers); break;
    case GL_FLOAT_MAT3: glUniformMatrix3fv(location, 1, GL_FALSE, numbers); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(location, 1, GL_FALSE, numbers); break;
    default: break;
    }
}

} // namespace

// One active uniform, with the source of its value decided in advance and the value last sent. The
// flags and `builtIn` are tested in the order of ValueFor; samplers use `textureUnit` and Sampled
// instead.
struct Program::Uniform {
    /// For a texel size, the name of its texture.
    PropertyId id;
    GLint location;
    GLenum type;
    BuiltIn builtIn = nullptr;
    bool isTexelSize = false;
    bool isPass = false;
    int textureUnit = 0;
    /// A new program's uniforms are zero.
    UniformValue sent = ToUniform({});

    /// For a sampler: a texture of its kind.
    const Texture& Sampled(const DrawCall& call) const {
        // The texture found may be of the wrong kind for the sampler. A cube sampler that nothing
        // sets, for example, gets the flat white texture from TextureOf and samples the black cube
        // map in its place.
        const Texture& texture = call.TextureOf(id);
        if (type == GL_SAMPLER_CUBE)
            return texture.IsCube() ? texture : *Cubemap::Black();
        return texture.IsCube() ? *Texture::White() : texture;
    }

    UniformValue ValueFor(const DrawCall& call, int pass) const {
        if (isPass)
            return ToUniform({float(pass), 0, 0, 0});
        if (builtIn)
            return builtIn(call);
        if (!isTexelSize)
            return ToUniform(call.VectorOf(id));
        const Texture& texture = call.TextureOf(id);
        // The reciprocals come first: a texture of 256 by 128 gives (0.00390625, 0.0078125, 256,
        // 128).
        const Vector2 size{float(texture.Width()), float(texture.Height())};
        return ToUniform({1 / size.x, 1 / size.y, size.x, size.y});
    }
};

Program::Program(const std::string& label, const std::string& vertexSource, const std::string& fragmentSource)
    : _number(++lastNumber), _source(std::make_shared<ProgramSource>(vertexSource, fragmentSource)) {
    // Held locally until both stages compile and the program links. On a failure this object
    // deletes the program, and `_program` stays empty, which is what IsUsable reports.
    Object program(Kind::Program);
    if (Attach(program.Name(), GL_VERTEX_SHADER, vertexSource, label) &&
        Attach(program.Name(), GL_FRAGMENT_SHADER, fragmentSource, label) && Link(program.Name(), label)) {
        _program = std::move(program);
        FindUniforms();
    }
}

// Defined here because the vector's destructor needs the complete Uniform, which the header only
// declares.
Program::~Program() = default;

void Program::FindUniforms() {
    const GLuint program = _program.Name();
    // The glUniform1i calls below act on the program in use. Going through the state cache keeps
    // its record of that program right.
    Device::Current()->State().UseProgram(program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint index = 0; index < count; ++index) {
        char text[MAX_TEXT] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, MAX_TEXT, nullptr, &size, &type, text);
        std::string_view name = text;
        const bool isTexelSize = name.ends_with(TEXEL_SUFFIX);
        // Only `name` is trimmed; `text` stays whole for the location lookup. "uMap_Texel" is thus
        // looked up in GL by that name, but refers to the property "uMap".
        name.remove_suffix(isTexelSize ? TEXEL_SUFFIX.size() : 0);

        Uniform uniform{name, glGetUniformLocation(program, text), type, FindBuiltIn(name), isTexelSize, name == PASS};
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE) {
            // Samplers get units 0, 1, 2 and so on in the order GL lists them. The rehearsal's
            // AssignUnits counts the same way, and the two must stay in step, since DrawShape
            // stores textures by unit.
            uniform.textureUnit = nextUnit++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
        _uniforms.push_back(uniform);
    }
}

void Program::Describe(const DrawCall& call, DrawShape& shape) const {
    shape.program = _number;
    shape.source = _source;
    for (const Uniform& uniform : _uniforms) {
        if (uniform.type != GL_SAMPLER_2D && uniform.type != GL_SAMPLER_CUBE)
            continue;
        if (shape.textures.size() <= std::size_t(uniform.textureUnit))
            shape.textures.resize(std::size_t(uniform.textureUnit) + 1);
        shape.textures[std::size_t(uniform.textureUnit)] = uniform.Sampled(call).Shape();
    }
}

// Textures are bound at every use, because other programs share the units. Numbers belong to the
// program and outlast a change of program, so comparing with `sent` is enough, provided that
// nothing else writes these uniforms.
void Program::Use(const DrawCall& call, int pass) {
    Device& device = *Device::Current();
    device.State().UseProgram(_program.Name());
    for (Uniform& uniform : _uniforms) {
        if (uniform.type == GL_SAMPLER_2D || uniform.type == GL_SAMPLER_CUBE)
            device.Bind(uniform.Sampled(call), uniform.textureUnit);
        else if (const UniformValue value = uniform.ValueFor(call, pass); value != uniform.sent) {
            uniform.sent = value;
            Send(uniform.location, uniform.type, value.m);
        }
    }
}

} // namespace Engine::Gl
