// The ribbons of RibbonBuilder, already projected, with feathered edges.
@queue Transparent
@eyes
@blend alpha
@zwrite off
@cull off

VARYING vec2 across; // pixels from the middle, and half the width
VARYING vec4 tint;

@vertex
void main() {
    across = aUv;
    tint = aColor;
    gl_Position = vec4(aPosition, 1.0);
}

@fragment
const float FEATHER = 0.65;

void main() {
    float coverage = clamp((across.y + FEATHER - abs(across.x)) / (2.0 * FEATHER), 0.0, 1.0);
    // Blending happens on gamma-encoded values; without the root a slanted line looks like a twisted rope.
    fragColor = vec4(tint.rgb, tint.a * sqrt(coverage));
}
