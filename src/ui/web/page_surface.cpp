/*
 * Draws the visible window of a page as a textured mesh. Show remakes the ring when the width or
 * the number of slots changes, paints the strips that the ring lacks, and builds a mesh whose
 * texture coordinates wrap around it. An equal view makes Show return early, so a changed page
 * needs Invalidate first.
 */
#include "ui/web/page_surface.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Interface {
namespace {

constexpr int STRIP_HEIGHT = 64;

} // namespace

PageSurface::PageSurface(SceneObject& object)
    : _renderer(&MeshRenderer::On(object)), _material(Material::Create("Interface/Sprite")) {
    _renderer->SetSharedMaterial(_material);
    Hide();
}

void PageSurface::Show(const WebPage& page, const View& view) {
    _renderer->SetEnabled(true);
    if (std::exchange(_view, view) == view)
        return;

    // Two more than the whole strips, as both ends may be cut. A view of 600 has 11 slots: at
    // offset 63 it touches strips 0 to 10, and with fewer, two of them would share a slot.
    const int slots = view.height / STRIP_HEIGHT + 2;
    if (!_ring || _ring->Width() != view.width || int(_strips.size()) != slots) {
        _ring = Texture::Create(Image::Filled(view.width, slots * STRIP_HEIGHT),
                                {.filter = TextureFilter::Point, .wrap = TextureWrap::Repeat});
        _material->SetTexture(Material::MAIN_TEXTURE, _ring);
        _strips.assign(slots, -1);
    }
    if (_ring) {
        PaintStrips(page);
        BuildMesh(page.height);
    }
}

void PageSurface::Invalidate() {
    std::ranges::fill(_strips, -1);
    // Differs from any view with a size, so the next Show does its work.
    _view = {};
}

void PageSurface::PaintStrips(const WebPage& page) {
    for (int strip = _view.offset / STRIP_HEIGHT; strip * STRIP_HEIGHT < _view.offset + _view.height; ++strip) {
        // With 11 slots, strip 13 goes into slot 2 and replaces strip 2.
        const int slot = strip % int(_strips.size()), top = strip * STRIP_HEIGHT;
        if (std::exchange(_strips[slot], strip) != strip)
            _ring->Update(0, slot * STRIP_HEIGHT, _view.width, STRIP_HEIGHT,
                          page.Paint({0, top, _view.width, top + STRIP_HEIGHT}));
    }
}

void PageSurface::BuildMesh(int pageHeight) {
    // At most half the height, or the rows of a low view would cross.
    const int fade = std::min(_view.fade, _view.height / 2);
    // The fade sets in with the scrolling: with 5 of 20 pixels hidden, the edge still has an alpha
    // of 0.75.
    const auto edgeAlpha = [&](int hidden) { return 1 - Mathf::Clamp01(float(hidden) / float(std::max(1, fade))); };
    const std::pair<int, float> rows[] = {{0, edgeAlpha(_view.offset)},
                                          {fade, 1},
                                          {_view.height - fade, 1},
                                          {_view.height, edgeAlpha(pageHeight - _view.offset - _view.height)}};

    MeshData& mesh = _renderer->OwnMesh().Clear();
    for (const auto& [y, alpha] : rows) {
        // Joins this row's two vertices, not yet added, to the two of the row above. The first row
        // has none above.
        if (const auto first = std::uint32_t(mesh.vertices.size()); first > 0)
            mesh.subMeshes[0].insert(mesh.subMeshes[0].end(),
                                     {first, first - 2, first + 1, first + 1, first - 2, first - 1});
        for (const float side : {0.0f, 1.0f}) {
            mesh.vertices.push_back({(side - 0.5f) * float(_view.width), float(_view.height) / 2 - float(y), 0});
            // May exceed 1 at the lower rows, where the texture's repeat leads back to the first
            // slot.
            mesh.uv.push_back({side, float(_view.offset % _ring->Height() + y) / float(_ring->Height())});
            mesh.colors.push_back(Color32::From({1, 1, 1, alpha * _view.alpha}));
        }
    }
}

} // namespace Orvane::Interface
