/// What the graphics layer keeps for one run of the application, with or without a context: the enabled cameras,
/// renderers and lights, the caches and the global shader values.
#pragma once

#include "engine/graphics/internal/asset_cache.h"
#include "engine/graphics/internal/draw_list.h"
#include "engine/graphics/internal/render_texture_pool.h"
#include "engine/graphics/property.h"
#include "engine/graphics/render_settings.h"

#include <deque>
#include <functional>

namespace Engine {

class Light;

class Stage {
public:
    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// Throws when no application runs.
    static Stage& Current();

    /// Renders the enabled cameras in order, and then tells the renderers whether they were seen.
    void RenderCameras();
    void Render(Camera& camera, const Replacement& replacement);
    Camera* RenderingCamera() const { return _rendering.empty() ? nullptr : _rendering.back(); }
    const Light* LightFor(int layer) const;

    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;
    Color ambient = Color::Black();
    PropertySet globals;

    AssetCache<const Shader> shaders;
    AssetCache<Texture> textures;
    AssetCache<Mesh> meshes;
    AssetCache<Material> materials;
    std::map<std::string, std::function<MaterialPtr()>, std::less<>> materialBuilders;
    RenderTexturePool temporaries;
    TexturePtr white;
    CubemapPtr blackCube;
    RenderSettings renderSettings;
    /// The light-map slots that renderers name by index.
    std::vector<TexturePtr> lightmaps;
    MeshPtr skyMesh;
    /// "Effects/Pixels", once a kept picture is shown.
    MaterialPtr pixels;

private:
    void DrawView(Camera& camera, const Replacement& replacement);
    /// Whether the camera keeps its picture and copied what it kept; otherwise `keep` says whether to keep what it
    /// draws now.
    bool ShowKeptPicture(Camera& camera, const DrawList& list, bool& keep);
    void KeepPicture(Camera& camera);
    void DrawThroughEffects(Camera& camera, int effectCount);
    void UpdateVisibility();
    void DrawSky(const Camera& camera);

    /// A hook may render another camera, so there is a list for each level of nesting.
    std::vector<Camera*> _rendering;
    std::deque<DrawList> _drawLists;
    std::vector<Camera*> _frameCameras;
    std::vector<Renderer*> _changedRenderers;
    /// The signature of the view being drawn, kept between frames for its memory.
    std::vector<std::byte> _signature;
};

} // namespace Engine
