/*
 * Makes small imitations of draws on worker threads, each with its own graphics context, so that
 * the driver meets a kind of state before a real draw needs it. Holds looks a shape up in the list
 * and queues it when it is new. Work takes the entries in order, draws each without holding the
 * lock, and marks it done, after which Holds answers false for it. The mutex guards the entries,
 * the counters and the stop flag.
 */
#include "engine/graphics/gl/rehearsal.h"

#include "engine/base/log.h"
#include "engine/graphics/gl/state_cache.h"
#include "engine/graphics/mesh.h"
#include "engine/host/displays.h"

#include <GLES3/gl3.h>
// The extensions' header needs the core one first.
#include <GLES2/gl2ext.h>
#include <bit>
#include <malloc.h>
#include <system_error>

namespace Engine::Gl {
namespace {

constexpr int TARGET_SIDE = 16;

/// Sides with the shape's kind of size; a multiple of the blocks of a compressed format.
constexpr int POWER_OF_TWO_SIDE = 8, OTHER_SIDE = 12;

// The shader is attached before its status is known, so on failure the caller only has to delete
// the program to be rid of both.
bool Compile(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    return compiled == GL_TRUE;
}

/// In the order of Program's own, which gives samplers units as it meets them.
void AssignUnits(GLuint program) {
    // glUniform1i writes to the program in use, so Draw calls glUseProgram before this.
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint index = 0; index < count; ++index) {
        char name[256] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(index), sizeof name, nullptr, &size, &type, name);
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE)
            glUniform1i(glGetUniformLocation(program, name), nextUnit++);
    }
}

// Leaves the texture bound to its unit, ready for the draw. The contents do not matter, only the
// format, the kind of size and the sampling settings.
GLuint MakeTexture(const TextureShape& shape, int unit) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    const GLenum target = shape.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glBindTexture(target, texture);
    const int width = shape.powerOfTwoWidth ? POWER_OF_TWO_SIDE : OTHER_SIDE;
    // The faces of a cube map must be square, so the height follows the width there and
    // powerOfTwoHeight is ignored.
    const int height = shape.cube ? width : shape.powerOfTwoHeight ? POWER_OF_TWO_SIDE : OTHER_SIDE;
    if (shape.compressed) {
        const int blockBytes =
            shape.format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || shape.format == GL_COMPRESSED_RGB8_ETC2 ? 8 : 16;
        // These formats store blocks of 4 by 4 texels. A texture of 8 by 12 has 2 * 3 blocks,
        // which makes 48 bytes at 8 bytes a block and 96 at 16.
        const std::vector<std::uint8_t> zeros(std::size_t(width / 4 * (height / 4) * blockBytes));
        glCompressedTexImage2D(target, 0, shape.format, width, height, 0, GLsizei(zeros.size()), zeros.data());
    } else {
        // A full chain down to one texel: bit_width(12) is 4, for sides of 12, 6, 3 and 1, and a
        // side of 8 also gives 4.
        const int levels = shape.mipmaps ? int(std::bit_width(unsigned(std::max(width, height)))) : 1;
        glTexStorage2D(target, levels, shape.format, width, height);
    }
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, shape.minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, shape.magFilter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, shape.wrapS);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, shape.wrapT);
    if (shape.cube)
        glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // The shader then reads (1, 1, 1, red), so a texture with a single channel acts as white with
    // an alpha.
    if (shape.redAsAlpha) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
            glTexParameteri(target, channel, GL_ONE);
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    return texture;
}

/// A mesh of zeros laid out as the real one, so that its attributes start at the same places in the buffer.
MeshData ZerosLike(const MeshShape& shape) {
    const auto count = std::size_t(shape.vertexCount);
    // Bit n of `attributes` stands for attribute location n: a mask with bits 1 and 3 set fills
    // normals and uv and leaves the rest empty. Positions are filled whatever the mask says.
    const auto has = [&](unsigned location) { return (shape.attributes >> location & 1u) != 0; };
    MeshData data;
    data.vertices.resize(count);
    data.normals.resize(has(1) ? count : 0);
    data.tangents.resize(has(2) ? count : 0);
    data.uv.resize(has(3) ? count : 0);
    data.uv2.resize(has(4) ? count : 0);
    data.colors.resize(has(5) ? count : 0);
    return data;
}

/// Draws one primitive of the shape into a small target of its own, and waits for the driver to finish.
void Draw(const DrawShape& shape) {
    const GLuint program = glCreateProgram();
    // A program that fails to build here ends the rehearsal quietly; Work still marks the entry as
    // done.
    if (!Compile(program, GL_VERTEX_SHADER, shape.source->vertex) ||
        !Compile(program, GL_FRAGMENT_SHADER, shape.source->fragment)) {
        glDeleteProgram(program);
        return;
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return;
    }
    glUseProgram(program);
    AssignUnits(program);
    std::vector<GLuint> textures;
    for (std::size_t unit = 0; unit < shape.textures.size(); ++unit)
        textures.push_back(MakeTexture(shape.textures[unit], int(unit)));

    GLuint color = 0, depth = 0, framebuffer = 0;
    glGenTextures(1, &color);
    // Takes the unit after the last sampler's, so that binding the target does not push out a
    // texture to be sampled. With three textures on units 0 to 2, it uses unit 3.
    glActiveTexture(GLenum(GL_TEXTURE0 + shape.textures.size()));
    glBindTexture(GL_TEXTURE_2D, color);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, TARGET_SIDE, TARGET_SIDE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (shape.depthBuffer) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, TARGET_SIDE, TARGET_SIDE);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    glViewport(0, 0, TARGET_SIDE, TARGET_SIDE);
    // As the device has it.
    glDisable(GL_DITHER);

    // State belongs to a context, so the cache of the device, which tracks a different one, cannot
    // serve here.
    StateCache state;
    state.Apply(shape.state);
    state.SetMirrored(shape.mirrored);
    // Covers the whole target: the scissor test is switched on as in the real draw, but cuts
    // nothing off.
    state.SetScissor(shape.scissor ? std::optional(Rect{0, 0, TARGET_SIDE, TARGET_SIDE}) : std::nullopt);

    GLuint vertexArray = 0, buffers[2] = {};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // Works on the vertex array and the array buffer bound just above, so both must be bound
    // first.
    Mesh::UploadVertices(ZerosLike(shape.mesh), GL_STATIC_DRAW);
    if (shape.mesh.points) {
        glDrawArrays(GL_POINTS, 0, 1);
    } else {
        // All three corners are vertex 0, so the triangle has no area and one vertex in the mesh
        // is enough.
        const std::uint32_t indices[] = {0, 0, 0};
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    }
    // Must come before the return: Work marks the entry done right after it, and the real draw is
    // then let through.
    glFinish();

    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteFramebuffers(1, &framebuffer);
    // Without a depth buffer `depth` is still 0, which GL ignores here.
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &color);
    glDeleteTextures(GLsizei(textures.size()), textures.data());
    glDeleteProgram(program);
}

} // namespace

// The source is left out, because equal program numbers already mean the same source.
bool DrawShape::SameAs(const DrawShape& other) const {
    return program == other.program && textures == other.textures && mesh == other.mesh && state == other.state &&
           mirrored == other.mirrored && scissor == other.scissor && depthBuffer == other.depthBuffer;
}

// Contexts are made here, on the calling thread, up to the first that fails. With none at all no
// thread starts, and Holds answers false to everything, so no draw is held back.
Rehearsal::Rehearsal(const std::function<std::unique_ptr<SideContext>()>& createContext, int workers) {
    for (int i = 0; i < workers; ++i) {
        std::unique_ptr<SideContext> context = createContext();
        if (!context)
            break;
        _contexts.push_back(std::move(context));
    }
    try {
        for (const auto& context : _contexts)
            _threads.emplace_back([this, &context = *context] { Work(context); });
    } catch (const std::system_error& error) {
        // Those that started do the work; the contexts of the others are never used.
        Log::Warning("Only {} of {} rehearsing threads could start: {}", _threads.size(), _contexts.size(),
                     error.what());
        // Thread i uses context i, so cutting the tail drops only unused ones: with four contexts
        // and two threads, the last two go.
        _contexts.resize(_threads.size());
    }
}

// Shapes still waiting are dropped, but a draw under way is finished, as join waits for it. The
// flag is set under the mutex so that a worker about to sleep cannot miss it.
Rehearsal::~Rehearsal() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
    // What the workers' heaps kept would otherwise stay with the process.
    if (!_threads.empty())
        malloc_trim(0);
}

// True means that the draw should be left out for now. A new shape is queued and gives true, as do
// later calls with the same shape until a worker has finished it; from then on the answer is
// false.
bool Rehearsal::Holds(DrawShape shape) {
    if (_contexts.empty())
        return false;
    const std::lock_guard lock(_mutex);
    for (const Entry& entry : _entries)
        if (entry.shape.SameAs(shape))
            return !entry.done;
    _entries.push_back({std::move(shape)});
    _wake.notify_one();
    return true;
}

bool Rehearsal::Busy() const {
    const std::lock_guard lock(_mutex);
    // Both tests are needed, because `_next` moves past an entry as soon as a worker takes it,
    // before it is drawn.
    return _next < _entries.size() || _underWay > 0;
}

void Rehearsal::Work(SideContext& context) {
    // A context is current for one thread, so the worker itself has to do this. If it fails, the
    // worker still takes entries and marks them done without drawing; otherwise their draws would
    // be held for ever.
    const bool current = context.MakeCurrent();
    if (!current)
        Log::Warning("A worker's graphics context cannot be used; its draws are made on the main thread");
    std::unique_lock lock(_mutex);
    while (true) {
        // The condition is checked before sleeping too, so entries queued before this thread got
        // here are not missed.
        _wake.wait(lock, [&] { return _stopping || _next < _entries.size(); });
        if (_stopping)
            break;
        Entry& entry = _entries[_next++];
        // A copy, so that Draw reads nothing shared while the lock is open. `entry` itself is used
        // again after relocking, so `_entries` must keep its elements in place when Holds adds
        // more.
        const DrawShape shape = entry.shape;
        ++_underWay;
        lock.unlock();
        if (current)
            Log::Guarded("Rehearsing a draw", [&] { Draw(shape); });
        lock.lock();
        --_underWay;
        entry.done = true;
    }
    lock.unlock();
    if (current)
        context.Release();
}

} // namespace Engine::Gl
