/*
 * Holds the current scene as a bare, non-owning pointer in an application service:
 * MakeStarViewParts makes the holder, SetCurrent fills it and Current reads it.
 */
#include "render/sun/star_view.h"

#include "engine/runtime/application.h"

namespace Orvane {
namespace {

struct CurrentScene {
    IStarScene* scene = nullptr;
};

} // namespace

IStarScene* IStarScene::Current() {
    return Engine::Application::Service<CurrentScene>().scene;
}

void IStarScene::SetCurrent(IStarScene* scene) {
    Engine::Application::Service<CurrentScene>().scene = scene;
}

void MakeStarViewParts() {
    Engine::Application::Make<CurrentScene>();
}

} // namespace Orvane
