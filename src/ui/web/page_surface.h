/// Shows the part of a page that is in view. Its texture is a ring of strips a little higher than the view, so that
/// scrolling paints only the strips that come into it, and a page at rest costs one quad. Edges with more page behind
/// them fade out.
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "ui/web/web_page.h"

namespace Orvane::Interface {

class PageSurface {
public:
    struct View {
        int width = 0, height = 0, offset = 0;
        /// The height of a faded edge.
        int fade = 0;
        float alpha = 0;

        bool operator==(const View&) const = default;
    };

    /// The view is centred on the object.
    explicit PageSurface(Engine::SceneObject& object);

    void Show(const WebPage& page, const View& view);
    void Hide() { _renderer->SetEnabled(false); }
    /// For when the page is another, or has been laid out anew.
    void Invalidate();

private:
    void PaintStrips(const WebPage& page);
    void BuildMesh(int pageHeight);

    Engine::Handle<Engine::MeshRenderer> _renderer;
    Engine::MaterialPtr _material;
    Engine::TexturePtr _ring;
    /// Which strip of the page each slot of the ring holds; -1 for none.
    std::vector<int> _strips;
    View _view;
};

} // namespace Orvane::Interface
