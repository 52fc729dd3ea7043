/// Mirrors the context's bindings and render state, so that only real changes reach the driver.
#pragma once

#include "engine/base/geometry.h"
#include "engine/graphics/internal/render_state.h"

#include <array>

namespace Engine::Gl {

class StateCache {
public:
    /// The least that ES 3.0 offers.
    static constexpr int TEXTURE_UNITS = 16;
    /// No shader reaches this unit, so an upload in the middle of a draw disturbs nothing.
    static constexpr int UPLOAD_UNIT = TEXTURE_UNITS - 1;

    void UseProgram(unsigned name);
    void BindVertexArray(unsigned name);
    void BindDrawFramebuffer(unsigned name);
    /// A cube map's name goes to the unit's cube target, any other to its 2D one.
    void BindTexture(unsigned name, int unit, bool cube = false);
    /// Also makes it the texture that the following calls change.
    void BindTextureToEdit(unsigned name, bool cube = false);
    /// After an object is deleted, since its name may come back.
    void ForgetBindings() { _bound = {}; }

    void SetViewport(Rect pixels);
    /// None lets the whole target be written.
    void SetScissor(std::optional<Rect> pixels);
    void SetMirrored(bool mirrored);
    void Apply(const RenderState& state);
    bool ScissorOn() const { return _scissorOn.value_or(false); }
    bool Mirrored() const { return _mirrored.value_or(false); }

private:
    struct Bindings {
        std::optional<unsigned> program, vertexArray, framebuffer;
        std::array<std::optional<unsigned>, TEXTURE_UNITS> textures;
    };

    void SelectUnit(int unit);

    // What is empty is not known, so the first request always goes through.
    Bindings _bound;
    std::optional<int> _unit;
    std::optional<Rect> _viewport, _scissor;
    std::optional<bool> _scissorOn, _mirrored;
    std::optional<Blend> _blend;
    std::optional<Cull> _cull;
    std::optional<Eye> _eye;
    std::optional<std::pair<bool, bool>> _depthTestAndWrite;
    std::optional<Vector2> _polygonOffset;
};

} // namespace Engine::Gl
