/*
 * Keeps the ambient colour and the enabled lights in the current stage; lights are listed in the
 * order they were enabled.
 */
#include "engine/graphics/light.h"

#include "engine/graphics/internal/stage.h"

namespace Engine {

Color Light::Ambient() {
    return Stage::Current().ambient;
}

void Light::SetAmbient(Color ambient) {
    Stage::Current().ambient = ambient;
}

void Light::OnEnable() {
    Stage::Current().lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(Stage::Current().lights, this);
}

} // namespace Engine
