/*
 * Passes immediate draws, clears, copies and read-backs to a single GL device, and starts and
 * stops that device together with the stage. A draw gathers the view, the viewport and the
 * target's size into a DrawCall, and DrawPasses sends it to the device pass by pass. The device's
 * context carries settings between calls: a draw list writes the layer, lightmap and replacement
 * shader there, and DrawMesh reads them. The device is null without a GL context, so the functions
 * that need it check it first.
 */
#include "engine/graphics/graphics.h"

#include "engine/base/log.h"
#include "engine/graphics/gl/device.h"
#include "engine/graphics/gl/draw_call.h"
#include "engine/graphics/internal/stage.h"

namespace Engine::Graphics {
namespace {

std::unique_ptr<Gl::Device> device;
std::unique_ptr<Stage> stage;

// Uses the device unchecked, so callers must have made sure that there is one.
Gl::DrawCall MakeCall(const View& view, const Matrix4x4& model, const Material& material, const Shader& shader) {
    return {view, Widen(model), material, shader, device->Viewport(), device->Surface().Area().Size()};
}

// With two passes, 0 and 1 draw one each, ALL_PASSES draws both in order, and 2 or -2 draws
// nothing and logs an error.
void DrawPasses(const Mesh& mesh, int subMesh, int pass, const Gl::DrawCall& call) {
    const int count = call.shader.PassCount();
    if (pass == ALL_PASSES)
        for (int each = 0; each < count; ++each)
            device->Draw(mesh, subMesh, each, call);
    else if (pass >= 0 && pass < count)
        device->Draw(mesh, subMesh, pass, call);
    else
        Log::Error("The shader {} has no pass {}", call.shader.Name(), pass);
}

} // namespace

TargetScope::TargetScope(const RenderTarget& target) {
    if (device)
        device->Push(target);
}

// Pop names no target, so scopes have to end in the reverse of the order in which they began, as
// local variables do.
TargetScope::~TargetScope() {
    if (device)
        device->Pop();
}

Rect Viewport() {
    return device ? device->Viewport() : Rect{};
}

void SetViewport(Rect pixels) {
    if (device)
        device->Context().viewport = WholePixels(pixels, device->Surface().Area());
}

void Clear(Color color) {
    if (!device)
        return;
    device->ClearColor(color);
    device->ClearDepth();
}

void DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material, int subMesh, int pass) {
    if (!device || !material.GetShader() || mesh.VertexCount() == 0)
        return;
    const Gl::DrawContext& context = device->Context();
    // A replacement set for the current list item wins over the material's shader, while the
    // material still supplies the values.
    const Shader& shader = context.replacement ? *context.replacement : *material.GetShader();
    Gl::DrawCall call = MakeCall(context.view, model, material, shader);
    call.light = stage->LightFor(context.layer);
    call.lightmap = context.lightmap;
    call.lightmapScaleOffset = context.lightmapScaleOffset;
    // `pass` counts the passes of the material's own shader, so it means nothing to a replacement,
    // which draws all of its passes.
    DrawPasses(mesh, subMesh, context.replacement ? ALL_PASSES : pass, call);
}

void DrawQuad(Rect pixels, const Material& material, const TexturePtr& texture, Rect uv, int pass) {
    const Rect viewport = Viewport();
    // Without a device the viewport is empty, so this check covers that case too, and it keeps the
    // divisions below from dividing by zero.
    if (!material.GetShader() || viewport.width <= 0 || viewport.height <= 0)
        return;
    // Maps pixels to -1..1 across the viewport. In a viewport of 200 by 100 at the origin, the
    // factors are 0.01 and 0.02; a rectangle at (50, 25) of 100 by 50 gets its corner at (-0.5,
    // -0.5) and a scale of (1, 1), which is the middle half each way.
    const Vector2 toClip{2 / viewport.width, 2 / viewport.height};
    const Vector2 corner = Vector2::Scale(pixels.Position() - viewport.Position(), toClip) - Vector2::One();
    const Matrix4x4 model =
        Matrix4x4::TRS(Vector3::From(corner), {}, Vector3::From(Vector2::Scale(pixels.Size(), toClip), 1));
    // A view of its own, not the context's, so that the camera being rendered does not move the
    // quad.
    const View flat;
    Gl::DrawCall call = MakeCall(flat, model, material, *material.GetShader());
    call.mainTexture = texture.get();
    call.usesDepth = false;
    DrawPasses(device->Quad(uv), 0, pass, call);
}

void DrawFullViewport(const TexturePtr& texture, const Material& material, int pass) {
    DrawQuad(Viewport(), material, texture, {0, 0, 1, 1}, pass);
}

void DrawFullViewport(const TexturePtr& texture) {
    if (!device)
        return;
    // The cast gives null for a null texture as well as for one that is not a render texture; both
    // take the shader's way.
    if (auto* rendered = dynamic_cast<RenderTexture*>(texture.get()))
        device->Copy(*rendered, rendered->Area());
    else
        DrawFullViewport(texture, Material(Shader::Find("Unlit/Texture")));
}

void Blit(const TexturePtr& source, const RenderTarget& destination) {
    // Comes before the draw because DrawFullViewport reads the current viewport, which must by
    // then be the destination's.
    const TargetScope scope(destination);
    DrawFullViewport(source);
}

void Blit(const TexturePtr& source, const RenderTarget& destination, const Material& material, int pass) {
    const TargetScope scope(destination);
    DrawFullViewport(source, material, pass);
}

RenderTexturePtr ScreenTexture(int display) {
    return device ? device->ScreenTexture(display) : nullptr;
}

Image ReadScreen(int display) {
    return device ? device->Screen(display).ReadOpaquePixels() : Image{};
}

bool ReadScreenColours(Image& picture, int display) {
    if (!device)
        return false;
    device->Screen(display).ReadPixels(picture);
    return true;
}

void Finish() {
    if (device)
        device->Finish();
}

bool HasContext() {
    return device != nullptr;
}

void RehearseHiddenDraws(bool on) {
    if (device)
        device->RehearseHiddenDraws(on);
}

bool IsRehearsing() {
    return device && device->IsRehearsing();
}

int MaxTextureSize() {
    return device ? std::min(device->MaxTextureSize(), Image::MAX_SIDE) : Image::MAX_SIDE;
}

void UnloadUnusedAssets() {
    // Materials go first: a dropped one may have held the last outside reference to a texture or
    // shader, which the later calls can then drop too. Names remembered as having no asset are
    // also forgotten, since a null pointer's use count is 0, so the next request loads them again.
    Stage& current = Stage::Current();
    current.materials.DropUnused();
    current.textures.DropUnused();
    current.meshes.DropUnused();
    current.temporaries.DropUnused();
    // Programs that no material draws with any more: a closed scene's own shaders.
    current.shaders.DropUnused();
    // What a scene's sky and mirrors needed goes with the scene, and so does the white stand-in for a texture that
    // its materials left out.
    if (!current.renderSettings.skybox)
        current.skyMesh.reset();
    // A count of one means that the stage's own pointer is the only one left.
    if (current.blackCube.use_count() == 1)
        current.blackCube.reset();
    if (current.white.use_count() == 1)
        current.white.reset();
}

Statistics GetStatistics() {
    if (!device)
        return {};
    return {device->DrawCalls(), device->Clears(), device->LiveCount(Gl::Kind::Texture), device->LiveCount()};
}

void Start(bool hasContext) {
    if (hasContext)
        device = std::make_unique<Gl::Device>();
    stage = std::make_unique<Stage>();
}

void Stop() {
    // The stage goes first, because the assets it holds may own GL objects, which have to be
    // deleted while the device is still there.
    stage.reset();
    device.reset();
}

void RenderFrame() {
    if (!device)
        return;
    device->BeginFrame();
    stage->RenderCameras();
    device->Present();
}

} // namespace Engine::Graphics
