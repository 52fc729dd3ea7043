/*
 * Carries out clears, draws, copies and reads on the target at the top of a stack of contexts, and
 * counts the GL objects made through it. Depth clears, and colour clears of a whole screen, wait
 * on their surface until something needs them, so repeated ones cost little. A frame starts with
 * BeginFrame, which clears the active screens, and ends with Present, which copies them to their
 * windows. On a software driver, hidden draws may be handed to a rehearsal instead of being drawn.
 */
#include "engine/graphics/gl/device.h"

#include "engine/base/log.h"
#include "engine/graphics/gl/draw_call.h"
#include "engine/graphics/gl/program.h"
#include "engine/graphics/internal/shader_source.h"
#include "engine/graphics/internal/stage.h"
#include "engine/host/host.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <atomic>
#include <glm/matrix.hpp>
#include <numeric>
#include <utility>

namespace Engine::Gl {
namespace {

constexpr const char* KIND_NAMES[KIND_COUNT] = {"textures",     "buffers",       "vertex arrays",
                                                "framebuffers", "renderbuffers", "programs"};
constexpr std::string_view SOFTWARE_RENDERERS[] = {"llvmpipe", "softpipe", "SwiftShader"};
constexpr GLuint COLOR_ATTRIBUTE = 5;
/// Each with a context of its own, which costs some memory while they live.
constexpr int REHEARSING_THREADS = 6;
/// A software driver sets up what is drawn on the thread that draws, and its drawing threads start on it only at a
/// flush: after this many triangles they are handed what there is, and draw it while the next draws are set up.
constexpr int TRIANGLES_PER_FLUSH = 10000;

Device* current = nullptr;
// Raised by each new Device, so the first gets 1 and no two share a number.
int lastRun = 0;
// Atomic, so that PrefersDxt can be asked from a thread that has no GL context.
std::atomic<bool> prefersDxt = false;

// glGetString may answer null, which counts as not mentioned.
bool Mentions(GLenum text, std::string_view part) {
    const auto* value = reinterpret_cast<const char*>(glGetString(text));
    return value && std::string_view(value).find(part) != std::string_view::npos;
}

bool Covers(Rect outer, Rect inner) {
    return outer.Intersection(inner) == inner;
}

// Areas of equal size are copied pixel for pixel; others are scaled with smoothing.
void BlitFramebuffer(Rect from, Rect to) {
    glBlitFramebuffer(GLint(from.x), GLint(from.y), GLint(from.XMax()), GLint(from.YMax()), GLint(to.x), GLint(to.y),
                      GLint(to.XMax()), GLint(to.YMax()), GL_COLOR_BUFFER_BIT,
                      from.Size() == to.Size() ? GL_NEAREST : GL_LINEAR);
}

} // namespace

Device::Device() : _run(++lastRun), _contexts(1), _quad(Mesh::Create()) {
    current = this;
    const bool isSoftware =
        std::ranges::any_of(SOFTWARE_RENDERERS, [](auto name) { return Mentions(GL_RENDERER, name); });
    prefersDxt = !isSoftware && Mentions(GL_EXTENSIONS, "GL_EXT_texture_compression_s3tc");
    _software = isSoftware;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    // Uploaded rows are packed without padding: a row of 5 pixels of 3 bytes takes 15 bytes, where
    // GL's default alignment of 4 would expect 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    // A mesh that supplies no colour array reads this constant white instead.
    glVertexAttrib4f(COLOR_ATTRIBUTE, 1, 1, 1, 1);
}

// What the device itself holds is released before the counts are looked at, so they show only what
// others still hold. `current` is cleared last, after those releases.
Device::~Device() {
    if (_flushed)
        glDeleteSync(GLsync(_flushed));
    _rehearsal.reset();
    _contexts.clear();
    _screens.clear();
    _quad.reset();
    // GL keeps a deleted program for as long as it is the one in use.
    glUseProgram(0);
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        if (_liveCounts[kind] > 0)
            Log::Error("GL {} still alive at shutdown: {}", KIND_NAMES[kind], _liveCounts[kind]);
    prefersDxt = false;
    current = nullptr;
}

Device* Device::Current() {
    return current;
}

bool Device::PrefersDxt() {
    return prefersDxt;
}

// Each name must go back through Delete with the same kind, or the count for that kind stays wrong
// and is logged at shutdown.
unsigned Device::Create(Kind kind) {
    GLuint name = 0;
    switch (kind) {
    case Kind::Texture: glGenTextures(1, &name); break;
    case Kind::Buffer: glGenBuffers(1, &name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case Kind::Program: name = glCreateProgram(); break;
    }
    ++_liveCounts[int(kind)];
    return name;
}

void Device::Delete(Kind kind, unsigned name) {
    switch (kind) {
    case Kind::Texture: glDeleteTextures(1, &name); break;
    case Kind::Buffer: glDeleteBuffers(1, &name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case Kind::Program: glDeleteProgram(name); break;
    }
    --_liveCounts[int(kind)];
    // GL may hand out the same name again. A remembered binding would then make the new object
    // look bound already, and its bind would be skipped.
    _state.ForgetBindings();
}

int Device::LiveCount() const {
    return std::reduce(_liveCounts.begin(), _liveCounts.end());
}

// Slots above the top are reused, so the vector grows only when nesting goes deeper than before.
// The new context takes over the current view; its other fields return to their defaults.
void Device::Push(const RenderTarget& target) {
    if (_top + 1 == _contexts.size())
        _contexts.emplace_back();
    _contexts[_top + 1] = {.target = target, .view = Context().view};
    ++_top;
}

RenderTexture& Device::Surface() {
    const RenderTarget& target = Context().target;
    return target.texture ? *target.texture : Screen(target.display);
}

Rect Device::Viewport() {
    return Context().viewport ? *Context().viewport : Surface().Area();
}

RenderTexture& Device::Screen(int display) {
    if (display >= std::ssize(_screens))
        _screens.resize(display + 1);
    RenderTexturePtr& screen = _screens.at(display);
    const DisplayInfo info = Host::Current().displays->Info(display);
    // The display's size is cut to the texture limit before comparing. With a limit of 4096, a
    // display 5120 wide would otherwise never match its texture and get a new one at every call.
    if (!screen || screen->Width() != std::min(info.width, _maxTextureSize) ||
        screen->Height() != std::min(info.height, _maxTextureSize))
        screen = RenderTexture::Create(info.width, info.height, DepthBuffer::Bits24);
    return *screen;
}

RenderTexturePtr Device::ScreenTexture(int display) {
    RenderTexture& screen = Screen(display);
    Settle(screen, false);
    return _screens[display];
}

void Device::ClearColor(Color color) {
    RenderTexture& surface = Surface();
    const Rect area = Viewport();
    // A screen is sampled only through ScreenTexture, which carries out the clear first, so only there can it wait.
    if (!Context().target.texture && area == surface.Area()) {
        // A second clear before anything is drawn just replaces the colour.
        surface._pendingColor = color;
        return;
    }
    // An older clear still waiting must be made first, or it would later wipe out this one.
    Settle(surface, false);
    ClearNow(surface, area, color, false);
}

void Device::ClearDepth() {
    RenderTexture& surface = Surface();
    const Rect area = Viewport();
    const auto& pending = surface._pendingDepth;
    // Nothing to do when there is no depth buffer, when no depth was written since it was last
    // cleared whole, or when a waiting clear already takes in this area.
    if (surface.Depth() == DepthBuffer::None || !surface._depthWritten || (pending && Covers(*pending, area)))
        return;
    // Only one rectangle can wait. If the left half waits and the right half is asked for, the
    // left is cleared now and the right waits; a new area that covers the old one simply replaces
    // it.
    if (pending && !Covers(area, *pending))
        Settle(surface, true);
    surface._pendingDepth = area;
}

// Makes the waiting clears, taking each off the surface first so that it happens once. Without
// `depthToo` a depth clear goes on waiting, as reads and copies of colour do not need it.
void Device::Settle(RenderTexture& surface, bool depthToo) {
    if (const auto color = std::exchange(surface._pendingColor, {}))
        ClearNow(surface, surface.Area(), color, false);
    if (const auto area = depthToo ? std::exchange(surface._pendingDepth, {}) : std::nullopt) {
        ClearNow(surface, *area, std::nullopt, true);
        // After clearing only a part, the rest may still hold old depth, so the buffer still
        // counts as written.
        surface._depthWritten = *area != surface.Area();
    }
}

void Device::ClearNow(RenderTexture& surface, Rect area, std::optional<Color> color, bool depth) {
    BindForWriting(surface, area);
    // glClear obeys the depth mask, so a mask left off by the last draw would leave the depth
    // uncleared.
    _state.Apply({});
    if (color)
        glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    ++_clears;
}

void Device::BindForWriting(const RenderTexture& surface, Rect area) {
    _state.BindDrawFramebuffer(surface._framebuffer.Name());
    // Clears and blits ignore the viewport; only the scissor holds them to `area`.
    _state.SetScissor(area == surface.Area() ? std::nullopt : std::optional(area));
}

void Device::BindForReading(RenderTexture& surface) {
    Settle(surface, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface._framebuffer.Name());
}

void Device::Copy(RenderTexture& source, Rect sourceArea) {
    RenderTexture& surface = Surface();
    const Rect area = Viewport();
    if (&source == &surface)
        return;
    // A copy over the whole surface hides any colour clear that waits there, so that clear is
    // dropped. For a smaller area it must still be made, before the copy.
    if (area == surface.Area())
        surface._pendingColor.reset();
    Settle(surface, false);
    BindForReading(source);
    // Comes after BindForReading, which may have to clear the source and so bind it for writing.
    BindForWriting(surface, area);
    BlitFramebuffer(sourceArea, area);
    ++_drawCalls;
}

void Device::Draw(const Mesh& mesh, int subMesh, int pass, const DrawCall& call) {
    Program& program = call.shader.ProgramFor(pass, &call.material);
    if (!program.IsUsable())
        return;
    RenderTexture& surface = Surface();
    RenderState state = call.shader.Source().passes[pass].state;
    if (!call.usesDepth || surface.Depth() == DepthBuffer::None)
        state.depthTest = state.depthWrite = false;
    // A draw that neither tests nor writes depth leaves a depth clear waiting.
    Settle(surface, state.depthTest || state.depthWrite);
    // Must follow Settle, which lowers the flag after a whole clear.
    surface._depthWritten |= state.depthWrite;

    BindForWriting(surface, call.viewport);
    _state.SetViewport(call.viewport);
    _state.Apply(state);
    if (state.cull != Cull::Off)
        _state.SetMirrored(glm::determinant(glm::dmat3(call.model)) < 0);
    // What goes into a texture that may be kept, as a hook may draw into one, would be lost.
    const RenderTexture* into = Context().target.texture.get();
    // Only draws into a screen or a temporary texture may be held back. The waiting clears and the
    // depth flag have been dealt with by now, whether the draw is held or not.
    if (_hidden && _rehearsal && (!into || Stage::Current().temporaries.Contains(*into))) {
        DrawShape shape{.mesh = mesh.Shape(),
                        .state = state,
                        .mirrored = _state.Mirrored(),
                        .scissor = _state.ScissorOn(),
                        .depthBuffer = surface.Depth() != DepthBuffer::None};
        program.Describe(call, shape);
        if (_rehearsal->Holds(std::move(shape))) {
            ++_heldDraws;
            return;
        }
    }
    program.Use(call, pass);
    mesh.Submit(subMesh);
    ++_drawCalls;
    // Three draws of 4000 triangles reach 12000, so the third asks for a flush. The count starts
    // again even if FlushIfDrawn finds the earlier work unfinished and sends nothing.
    if (_software && (_unflushedTriangles += mesh.TriangleCount(subMesh)) >= TRIANGLES_PER_FLUSH) {
        FlushIfDrawn();
        _unflushedTriangles = 0;
    }
}

// Turning it on again keeps the rehearsal that is running; on a driver that is not software it has
// no effect.
void Device::RehearseHiddenDraws(bool on) {
    if (!on)
        _rehearsal.reset();
    else if (_software && !_rehearsal)
        _rehearsal = std::make_unique<Rehearsal>([] { return Host::Current().displays->CreateSideContext(); },
                                                 REHEARSING_THREADS);
}

void Device::CopyToFace(RenderTexture& source, Cubemap& cube, int face) {
    if (!cube._texture || source.Width() != cube.Width() || source.Height() != cube.Height())
        return;
    // Cube faces keep their rows from the top of the view, so the copy turns the picture upside down.
    const Object framebuffer(Kind::Framebuffer);
    BindForReading(source);
    _state.BindDrawFramebuffer(framebuffer.Name());
    _state.SetScissor(std::nullopt);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face),
                           cube._texture.Name(), 0);
    const GLint side = cube.Width();
    // The target's y runs from `side` down to 0: with 256 pixels a side, row 0 of the source lands
    // in row 255.
    glBlitFramebuffer(0, 0, side, side, 0, side, side, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++_drawCalls;
}

// Rows come as the cube stores them, top first; Cubemap::ReadFace turns them over.
Image Device::ReadFace(Cubemap& cube, int face) {
    Image image = Image::Filled(cube.Width(), cube.Height());
    if (!cube._texture)
        return image;
    const Object framebuffer(Kind::Framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face),
                           cube._texture.Name(), 0);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

// One mesh serves all callers and is rebuilt only when `uv` changes, so a reference from an
// earlier call shows the latest `uv`.
const Mesh& Device::Quad(Rect uv) {
    if (std::exchange(_quadUv, uv) != uv)
        _quad->SetQuad({0, 0, 1, 1}, uv);
    return *_quad;
}

// Resizing lets an image that is passed in again reuse its memory. The bottom row comes first.
void Device::Read(RenderTexture& source, Image& image) {
    image.width = source.Width();
    image.height = source.Height();
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    BindForReading(source);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
}

void Device::BeginFrame() {
    _drawCalls = _clears = 0;
    const Displays& displays = *Host::Current().displays;
    _screens.resize(displays.Count());
    for (int display = 0; display < displays.Count(); ++display) {
        if (!displays.IsActive(display)) {
            // An inactive display gives up its texture; Screen makes a new one when it is next
            // needed.
            _screens[display].reset();
            continue;
        }
        Push(RenderTarget::Display(display));
        ClearColor(Color::Black());
        ClearDepth();
        Pop();
    }
}

// Display 0 comes last, so that its window stays the current one.
void Device::Present() {
    Displays& displays = *Host::Current().displays;
    for (int display = displays.Count() - 1; display >= 0; --display) {
        if (!displays.IsActive(display) || !displays.MakeCurrent(display))
            continue;
        RenderTexture& screen = Screen(display);
        // Also makes a colour clear that still waits, so a display on which nothing was drawn
        // shows black.
        BindForReading(screen);
        _state.BindDrawFramebuffer(0);
        _state.SetScissor(std::nullopt);
        BlitFramebuffer(screen.Area(), screen.Area());
        displays.Present(display);
    }
    // Asked once a frame, so it tells that some call failed since the last check, but not which.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Log::Error("GL error {:#x} during the frame", error);
}

void Device::Finish() {
    Settle(Screen(0), false);
    glFinish();
}

// The wait has a timeout of zero, so it only asks whether the last flushed work is done. While it
// is not, nothing new is flushed and the caller goes on at once.
void Device::FlushIfDrawn() {
    if (_flushed) {
        if (glClientWaitSync(GLsync(_flushed), 0, 0) == GL_TIMEOUT_EXPIRED)
            return;
        glDeleteSync(GLsync(_flushed));
    }
    _flushed = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The fence goes in before the flush, so that it is sent along with the commands it follows
    // and can be signalled.
    glFlush();
}

} // namespace Engine::Gl
