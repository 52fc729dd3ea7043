/// Puts an ".engine3d" asset bundle together; docs/bundles.md describes the format. The same calls give the same bytes.
#pragma once

#include "engine/resources/image.h"
#include "engine/resources/mesh_data.h"

#include <map>
#include <nlohmann/json.hpp>

namespace Bake {

class BundleWriter {
public:
    void AddMesh(const std::string& name, const Engine::MeshData& mesh);
    void AddTexture(const std::string& name, const Engine::Image& image, bool repeat = false);
    /// As a JPEG file, for a large picture with no sharp edges.
    void AddPhoto(const std::string& name, const Engine::Image& image, bool repeat = false);
    /// The block of a spacecraft scene, as it stands.
    void SetScene(nlohmann::json scene) { _manifest["scene"] = std::move(scene); }
    /// These two take their entries of the manifest as they stand.
    void AddMaterial(const std::string& name, nlohmann::json material) {
        _manifest["materials"][name] = std::move(material);
    }
    /// A material already added, under another name.
    void CopyMaterial(const std::string& from, const std::string& to) {
        _manifest["materials"][to] = _manifest["materials"][from];
    }
    /// One value of a material already added.
    void SetMaterialValue(const std::string& material, const std::string& name, nlohmann::json value) {
        _manifest["materials"][material]["values"][name] = std::move(value);
    }
    void AddObject(const std::string& name, nlohmann::json object) { _manifest["objects"][name] = std::move(object); }
    /// Textures of the bundle, in light-map slot order.
    void SetLightmaps(std::vector<std::string> textures) { _manifest["lightmaps"] = std::move(textures); }

    /// By their names in the archive, with the manifest.
    std::map<std::string, Engine::Bytes> Files() const;
    Engine::Bytes Encode() const { return Archive(Files()); }

    /// A zip file.
    static Engine::Bytes Archive(const std::map<std::string, Engine::Bytes>& files);

private:
    nlohmann::json _manifest = {{"version", 1}};
    std::map<std::string, Engine::Bytes> _files;
};

} // namespace Bake
