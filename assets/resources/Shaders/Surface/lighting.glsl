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

// The Sun's reflection on water; `alignment` is the cosine between the normal and the half-way vector.
vec3 Glint(float facing, float alignment) {
    float lobe = max(alignment, 0.0);
    lobe = lobe / (90.0 - 89.0 * lobe);
    return vec3(0.5, 0.46, 0.38) * lobe * lobe * clamp(facing * 4.0, 0.0, 1.0);
}
