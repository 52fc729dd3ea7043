/*
 * Keeps one material per body and feeds it textures through a slot for each kind of map. SetLook
 * and SetAnaglyph go through SetMaterial, which sets the shader and colours and zeroes the
 * recorded width. The next UpdateTextures then sees a changed width, requests the maps anew and
 * puts those that are there into the material. Maps may arrive after the request, so
 * UpdateTextures has to keep running for them to appear.
 */
#include "scene/bodies/parts/body_surface.h"

#include "core/device/features_availability.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/host/screen.h"
#include "loading/textures/raw_loader.h"
#include "render/stereo/anaglyph_copy.h"
#include "scene/bodies/planet_utils.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

struct Kind {
    std::string_view name;
    PropertyId property;
};

// Indexed by TextureKind, so the order must follow that enum and the length must be TEXTURE_COUNT.
constexpr Kind KINDS[] = {{"Main", "_MainTex"},
                          {"Night", "_NightTex"},
                          {"Clouds", "_CloudsTex"},
                          {"Bump", "_BumpTex"},
                          {"Gloss", "_GlossTex"}};
constexpr int MIN_TEXTURE_SIZE = 256;

// Doubles from 256 until the width covers the pixels or reaches the device's largest. A body of
// screen size 0.5 on a phone whose shorter side is 1080 needs 720 pixels and gets 1024, if the
// device allows that much.
int TextureSizeFor(float screenSize) {
    const int largest = BodySurface::LargestTextureSize();
    // Only half of the map faces the camera. A phone's pixels are too small to be told apart.
    const float pixels =
        2 * screenSize * float(std::min(Screen::Width(), Screen::Height())) / (Device::IsTablet() ? 1 : 1.5f);
    int size = MIN_TEXTURE_SIZE;
    while (size < largest && float(size) < pixels)
        size *= 2;
    return size;
}

} // namespace

int BodySurface::LargestTextureSize() {
    return !FeaturesAvailability::SupportVertexProgram()  ? MIN_TEXTURE_SIZE
           : FeaturesAvailability::AllowMaxSizeTextures() ? 2048
                                                          : 1024;
}

void BodySurface::SetLook(SurfaceLook look) {
    _look = std::move(look);
    MeshRenderer::On(Object()).SetSharedMaterial(_material);
    SetMaterial();
}

// The surface map counts even when the material has no property for it; the other kinds need one.
bool BodySurface::HasTexture(TextureKind kind) const {
    return kind == TextureKind::Surface || _material->HasProperty(KINDS[int(kind)].property);
}

void BodySurface::SetLODIndex(int index) {
    // With no meshes listed this gives -1. A negative index is recorded but leaves the last mesh
    // on the renderer.
    index = std::min(index, int(MeshLods.size()) - 1);
    if (std::exchange(_lodIndex, index) != index && index >= 0)
        MeshRenderer::On(Object()).SetSharedMesh(Mesh::Load(MeshLods[index]));
}

void BodySurface::SetAnaglyph(bool anaglyph) {
    _anaglyph = anaglyph;
    AnaglyphCopy::Set(&Object(), anaglyph);
    SetMaterial();
}

void BodySurface::SetMaterial() {
    std::string name = _anaglyph && !_look.anaglyphShader.empty() ? _look.anaglyphShader : _look.shader;
    if (ShaderPtr shader = Shader::Find(name))
        _material->SetShader(std::move(shader));
    else
        Log::Error("Shader < {} > not found for planet < {} > ", name, _look.textureBaseName);
    _material->SetColor(_look.color);
    _material->SetColor("_BackColor", _look.backColor);
    _material->SetColor("_CloudsCol", _look.cloudsColor);
    _material->SetColor("_NightGlow", _look.nightGlow);
    // The texture names or the kinds in use may have changed, so the next nonzero width must
    // trigger a request.
    _textureSize = 0;
}

void BodySurface::UpdateTextures(float screenSize) {
    ShowTextures(TextureSizeFor(screenSize));
}

void BodySurface::ShrinkTextures(float screenSize) {
    // After SetMaterial the width is 0 and stays 0 here, so nothing is requested until
    // UpdateTextures or PrepareSmallestTextures runs.
    ShowTextures(std::min(_textureSize, TextureSizeFor(screenSize)));
}

void BodySurface::ShowTextures(int size) {
    if (std::exchange(_textureSize, size) != size)
        RequestTextures();
    for (int kind = 0; kind < TEXTURE_COUNT; ++kind) {
        const PropertyId property = KINDS[kind].property;
        const TexturePtr& texture = _slots[kind].Texture();
        const TexturePtr shown = _material->GetTexture(property);
        // Until a map comes, the shader's blank for it stands in, but sampled as the map will be, so that the driver
        // builds the body's program once, not once for the blank and again for the map.
        if (!texture && !_slots[kind].IsSettled() && HasTexture(TextureKind(kind))) {
            if (!shown)
                _material->SetTexture(property, BlankFor(property));
        } else if (shown != texture) {
            // This also takes the blank away once a slot has settled without a texture.
            _material->SetTexture(property, texture);
        }
    }
}

TexturePtr BodySurface::BlankFor(PropertyId property) const {
    // A shader that does not name the map reads white in its place.
    const auto* blank = _material->GetShader() ? _material->GetShader()->Defaults().Find(property) : nullptr;
    const Vector4 color = blank ? blank->vector : Vector4{1, 1, 1, 1};
    return Texture::Plain(Color32::From({color.x, color.y, color.z, color.w}), RawLoader::MAP_OPTIONS);
}

void BodySurface::PrepareSmallestTextures(bool now) {
    // Recorded here so that ShowTextures does not ask again when 256 is the width it wants too.
    // Call this after SetLook, which resets the record.
    _textureSize = MIN_TEXTURE_SIZE;
    RequestTextures(now);
}

void BodySurface::RequestTextures(bool now) {
    const std::string& base =
        _anaglyph && !_look.anaglyphTextureBaseName.empty() ? _look.anaglyphTextureBaseName : _look.textureBaseName;
    for (int kind = 0; kind < TEXTURE_COUNT; ++kind) {
        if (!HasTexture(TextureKind(kind))) {
            _slots[kind].Clear();
            continue;
        }
        const auto source = PlanetUtils::GetTextureName(base, KINDS[kind].name, 0);
        // A source with a file name is requested at the wanted width; a packaged texture goes into
        // the slot as it is, whatever the width.
        if (!source.file.empty()) {
            if (now)
                _slots[kind].WantNow(source.file, _textureSize);
            else
                _slots[kind].Want(source.file, _textureSize);
            continue;
        }
        // The flag flips at the first missing map of whatever kind, so one body logs this at most
        // once.
        if (!source.packaged && !std::exchange(_missingReported, true))
            Log::Error("There is no {} texture for {}", KINDS[kind].name, base);
        _slots[kind].Set(source.packaged);
    }
}

bool BodySurface::TexturesPrepared() const {
    for (int kind = 0; kind < TEXTURE_COUNT; ++kind)
        if (HasTexture(TextureKind(kind)) && !_slots[kind].IsSettled())
            return false;
    return true;
}

void BodySurface::SetLightDirection(Vector3 direction) {
    _material->SetVector("_LightPos", Vector4::From(direction, 1));
}

void BodySurface::SetShadows(const SunShadows& shadows) {
    shadows.Apply(*_material);
}

void BodySurface::SetCloudsOffset(float offset) {
    _material->SetTextureOffset("_CloudsTex", {offset, 0});
}

} // namespace Orvane::Skyloom
