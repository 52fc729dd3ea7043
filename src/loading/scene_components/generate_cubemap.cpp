/*
 * Renders the surroundings of a point into a cube map through a camera object of its own. Start
 * launches a routine that waits for two frame ends and then renders all the faces. UpdateCubemap
 * makes the camera and the cube when they are missing, and otherwise just places the camera and
 * renders again. Disabling the component removes the camera but leaves the cube, so the materials
 * keep the last image.
 */
#include "loading/scene_components/generate_cubemap.h"

#include "core/device/device.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"

#include <algorithm>

namespace Orvane {

using namespace Engine;

int ZKL_GenerateCubemap::SizeFor(int size, int quality) {
    const int side = std::clamp(size, SMALLEST_SIZE, LARGEST_SIZE);
    // A size of 512 gives 128 at quality 2 and 512 at quality 3; a size of 32 would fall to 8 at
    // quality 2 and is raised to 16.
    return quality < 3 ? std::max(side / 4, SMALLEST_SIZE) : side;
}

void ZKL_GenerateCubemap::Start() {
    StartRoutine(RenderLater());
}

Routine ZKL_GenerateCubemap::RenderLater() {
    co_await EndOfFrame();
    co_await EndOfFrame();
    UpdateCubemap(Cubemap::ALL_FACES);
}

void ZKL_GenerateCubemap::UpdateCubemap(int faceMask) {
    if (!cam) {
        SceneObject& holder = SceneObject::Create("CubemapCamera");
        auto& camera = holder.AddComponent<Camera>();
        camera.SetEnabled(false);
        camera.nearClipPlane = 0.1f;
        camera.farClipPlane = 10000;
        // A mirror shows what is around it, on black: the sky box is no part of what it reflects.
        camera.clearMode = ClearMode::SolidColor;
        camera.backgroundColor = Color::Black();
        camera.cullingMask = cullingMask;
        cam = &holder;
    }
    if (!rtex) {
        // The side is settled here once: a later change of cubemapSize or of the quality does not
        // resize the cube.
        rtex = Cubemap::Create(SizeFor(cubemapSize, Device::Quality()));
        if (const auto* renderer = Object().GetComponent<Renderer>())
            for (int i = 0; i < renderer->MaterialCount(); ++i)
                if (const MaterialPtr& material = renderer->SharedMaterial(i))
                    material->SetTexture("_Cube", rtex);
    }
    const SceneObject& from = transformMirrorPoint ? *transformMirrorPoint : Object();
    cam->SetPosition(from.Position());
    cam->SetRotation(from.Rotation());
    cam->GetComponent<Camera>()->RenderToCubemap(*rtex, faceMask);
}

void ZKL_GenerateCubemap::DropCamera() {
    if (SceneObject* camera = cam.Get())
        camera->Destroy();
    cam = nullptr;
}

void ZKL_GenerateCubemap::OnDisable() {
    DropCamera();
}

void ZKL_GenerateCubemap::OnDestroy() {
    DropCamera();
}

} // namespace Orvane
