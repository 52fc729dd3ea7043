/// The steps of a recipe that put single things on a surface: craters, spots and lines.
#pragma once

#include "bake/bodies/region.h"

namespace Bake {

struct Crater {
    Cap rim;
    /// 1 for a fresh crater; less for a worn one.
    float depth = 1;
    /// How much of `ejecta` covers the walls and the ground around, and how far its rays reach, in crater radii.
    float brightness = 0, rays = 0;
    Rgb ejecta = Grey(1);
    /// How much darker the floor is.
    float darkFloor = 0;
    /// 1 keeps even a large crater a plain bowl, as weak gravity does.
    float bowl = 0;
};

void StampCrater(Surface& surface, const Crater& crater, Engine::Random& random);

void AddCrater(Surface& surface, const Step& step, Engine::Random& random);
void AddCraters(Surface& surface, const Step& step, Engine::Random& random);
void AddRings(Surface& surface, const Step& step, Engine::Random& random);
void AddSpots(Surface& surface, const Step& step, Engine::Random& random);
void AddLine(Surface& surface, const Step& step, Engine::Random& random);
void AddLines(Surface& surface, const Step& step, Engine::Random& random);

} // namespace Bake
