/*
 * Calls the makers of the render layer's parts one after another, the effects manager's first and
 * the sun effect's last.
 */
#include "render/render_parts.h"

#include "render/effects/cameras_effects_manager.h"
#include "render/external/external_screen_manager.h"
#include "render/sun/star_view.h"
#include "render/sun/sun_effect_manager.h"

namespace Orvane {

void MakeRenderParts() {
    MakeCamerasEffectsManagerParts();
    MakeExternalScreenManagerParts();
    MakeStarViewParts();
    MakeSunEffectManagerParts();
}

} // namespace Orvane
