// Sunlight on a surface, shared by globes and their close-up tiles so that the two match.

// What starlight and planetshine leave of the night side, so that a globe keeps its shape.
const float NIGHT_GLOW = 0.045;

// `facing` is the cosine of the Sun's zenith angle on the smooth globe, `slope` the same on the relief. Colours are
// gamma-encoded, so the fall-off is close to a square root, with a soft foot at the terminator.
float Daylight(float facing, float slope) {
    float light = max(slope + 0.06, 0.0);
    return NIGHT_GLOW + light * inversesqrt(light + 0.16) * clamp(facing * 7.0 + 0.75, 0.0, 1.0);
}

// Daylight with its sunlit part, not the night glow, dimmed by `shade`, which is what an eclipse leaves.
vec3 Shaded(float daylight, vec3 shade) {
    return NIGHT_GLOW + (daylight - NIGHT_GLOW) * shade;
}

// How much of the city lights is seen.
float Nightfall(float facing) {
    return clamp(0.25 - facing * 6.0, 0.0, 1.0);
}

// How much the wind roughens the sea about a point of the unit sphere, about 1 on average: a calm sea mirrors the Sun
// into a narrower, brighter glint, a rough one spreads it. Seen from orbit, the glint shows these patches and streaks
// a hundred kilometres and more across; without them it reads as a stain of grey on the sea. The same point gives the
// same value on the globe and on its tiles.
float Lattice(vec3 cell) {
    return fract(sin(dot(cell, vec3(127.1, 311.7, 74.7))) * 43758.5453);
}

float ValueNoise(vec3 p) {
    vec3 cell = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    vec2 step = vec2(0.0, 1.0);
    float near = mix(mix(Lattice(cell), Lattice(cell + step.yxx), f.x),
                     mix(Lattice(cell + step.xyx), Lattice(cell + step.yyx), f.x), f.y);
    float far = mix(mix(Lattice(cell + step.xxy), Lattice(cell + step.yxy), f.x),
                    mix(Lattice(cell + step.xyy), Lattice(cell + step.yyy), f.x), f.y);
    return mix(near, far, f.z);
}

float Ripples(vec3 place) {
    // Stretched east and west, as the trade winds and the slicks that they leave lie.
    vec3 p = place * vec3(40.0, 90.0, 40.0);
    float roughness = 0.6 * ValueNoise(p) + 0.4 * ValueNoise(p * 2.7 + 11.0);
    return 0.35 + 1.3 * smoothstep(0.15, 0.85, roughness);
}

// The Sun's reflection on water; `alignment` is the cosine between the normal and the half-way vector.
vec3 Glint(float facing, float alignment) {
    float lobe = max(alignment, 0.0);
    lobe = lobe / (90.0 - 89.0 * lobe);
    return vec3(0.5, 0.46, 0.38) * lobe * lobe * clamp(facing * 4.0, 0.0, 1.0);
}
