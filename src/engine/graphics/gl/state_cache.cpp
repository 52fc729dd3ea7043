/*
 * Keeps a remembered copy of the context's state and calls GL only where a request differs from
 * it. Each setter hands its request to Changes, which records it and says whether the GL call is
 * needed. The copy stays true only while the same state is changed through this class, on one
 * context.
 */
#include "engine/graphics/gl/state_cache.h"

#include <GLES3/gl3.h>

namespace Engine::Gl {
namespace {

template <class T>
bool Changes(std::optional<T>& known, const T& wanted) {
    // An empty optional equals no value, not even zero or false, so UseProgram(0) on a fresh cache
    // still reaches GL.
    if (known == wanted)
        return false;
    known = wanted;
    return true;
}

void Switch(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void SetBlend(Blend blend) {
    // Off leaves the factors as they were, since GL ignores them while blending is disabled; the
    // next mode sets its own.
    Switch(GL_BLEND, blend != Blend::Off);
    switch (blend) {
    case Blend::Off: break;
    // Alpha has factors of its own so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    case Blend::Alpha: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case Blend::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    // The alpha factors zero and one, here and in the modes below, keep the target's alpha as it
    // was.
    case Blend::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    case Blend::Add: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
    case Blend::Screen: glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE); break;
    case Blend::Veil: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE); break;
    case Blend::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    case Blend::Cover: glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); break;
    }
}

} // namespace

void StateCache::UseProgram(unsigned name) {
    if (Changes(_bound.program, name))
        glUseProgram(name);
}

void StateCache::BindVertexArray(unsigned name) {
    if (Changes(_bound.vertexArray, name))
        glBindVertexArray(name);
}

void StateCache::BindDrawFramebuffer(unsigned name) {
    if (Changes(_bound.framebuffer, name))
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
}

// A unit outside 0 to 15 makes at() throw before any GL call.
void StateCache::BindTexture(unsigned name, int unit, bool cube) {
    // The two targets of a unit are cached as one: names are unique, so a change of name is seen either way.
    if (Changes(_bound.textures.at(unit), name)) {
        // glBindTexture acts on the active unit, so the unit has to be chosen first.
        SelectUnit(unit);
        glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, name);
    }
}

void StateCache::BindTextureToEdit(unsigned name, bool cube) {
    // BindTexture skips the choice of unit when the name is already bound there. Without this
    // line, the edits that follow could then land on another unit's texture.
    SelectUnit(UPLOAD_UNIT);
    BindTexture(name, UPLOAD_UNIT, cube);
}

void StateCache::SelectUnit(int unit) {
    if (Changes(_unit, unit))
        glActiveTexture(GL_TEXTURE0 + unit);
}

void StateCache::SetViewport(Rect pixels) {
    if (Changes(_viewport, pixels))
        glViewport(GLint(pixels.x), GLint(pixels.y), GLsizei(pixels.width), GLsizei(pixels.height));
}

void StateCache::SetScissor(std::optional<Rect> pixels) {
    // Turning the test off keeps the remembered rectangle, so turning it on again with the same
    // one needs no glScissor.
    if (Changes(_scissorOn, pixels.has_value()))
        Switch(GL_SCISSOR_TEST, pixels.has_value());
    if (pixels && Changes(_scissor, *pixels))
        glScissor(GLint(pixels->x), GLint(pixels->y), GLsizei(pixels->width), GLsizei(pixels->height));
}

void StateCache::SetMirrored(bool mirrored) {
    // Mirroring reverses the winding of triangles on screen, so the front face flips with it and
    // culling still drops the same side.
    if (Changes(_mirrored, mirrored))
        glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void StateCache::Apply(const RenderState& state) {
    if (Changes(_blend, state.blend))
        SetBlend(state.blend);
    if (Changes(_cull, state.cull)) {
        Switch(GL_CULL_FACE, state.cull != Cull::Off);
        glCullFace(state.cull == Cull::Front ? GL_FRONT : GL_BACK);
    }
    // Left writes red alone, Right writes green and blue, and alpha is written only for Both.
    if (Changes(_eye, state.eye))
        glColorMask(state.eye != Eye::Right, state.eye != Eye::Left, state.eye != Eye::Left, state.eye == Eye::Both);
    if (Changes(_depthTestAndWrite, {state.depthTest, state.depthWrite})) {
        // GL writes no depth while the depth test is disabled. A state that writes without testing
        // therefore enables the test, with a comparison that lets everything pass.
        Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
        glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
        glDepthMask(state.depthWrite);
    }
    if (Changes(_polygonOffset, state.polygonOffset)) {
        Switch(GL_POLYGON_OFFSET_FILL, state.polygonOffset != Vector2::Zero());
        glPolygonOffset(state.polygonOffset.x, state.polygonOffset.y);
    }
}

} // namespace Engine::Gl
