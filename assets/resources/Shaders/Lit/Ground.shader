// The ground of a scene: Lit/Diffuse with the light worked out at the vertices. The ground's cells are much finer
// than the light's changes across them and a rock's faces are flat, so this draws the same picture with less work in
// each pixel, of which the ground covers most. No light map: a ground's shadows are in its vertex colours.
// "_Phase" is how far the soil's brightness turns with the angle between the Sun and the eye, as the Moon's dust does:
// far brighter looking away from the Sun, most of all round the shadow of the eye itself, and darker towards it.
// A ground may carry a fine grain, `_DetailTex` repeated across it, grey around a half for no change, which lightens
// and darkens its colour by `_Detail.x` near the camera and fades out between `_Detail.y` and `_Detail.z` from it.
@tag RenderType Opaque
@eyes
@property texture _MainTex white
@property color _Color 1 1 1 1
@property float _Phase 0
@property texture _DetailTex white
@property color _Detail 0 0 0 0

// Few values pass from the vertices to the pixels: a software driver works them out for every triangle, and the
// ground's rocks are many small ones. The grain's place is worked out in the pixel from the map's.
VARYING vec4 place;
VARYING vec3 tint;

@vertex
void main() {
    // The eye's distance from the place in the world, where the view only turns and moves: a software driver works
    // this out for every vertex on one thread, so the work is kept to one product of a matrix besides the clip's.
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 toEye = uCameraPosition - world;
    float distance = length(toEye);
    vec3 normal = normalize(uNormalToWorld * aNormal);
    vec3 light = uAmbient + uLightColor * max(dot(normal, uLightDirection), 0.0);
    // Looking away from the Sun each grain hides its own shadow; looking towards it every grain shows its shaded side.
    float away = dot(toEye, uLightDirection) / max(distance, 1e-6);
    // The 24th power by squaring, cheaper than pow's logarithm and exponent.
    float a3 = max(away, 0.0);
    a3 = a3 * a3 * a3;
    float a24 = a3 * a3;
    a24 *= a24;
    a24 *= a24;
    float phase = 1.0 + _Phase * (0.3 * away + 0.35 * a24 - 0.05);
    tint = aColor.rgb * _Color.rgb * light * phase;
    // The map's place, how strongly the grain shows and how far the fog lets the ground through.
    place = vec4(aUv, _Detail.x * clamp((_Detail.z - distance) / max(_Detail.z - _Detail.y, 1e-5), 0.0, 1.0),
                 FogVisibility(distance));
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec3 color = texture(_MainTex, TILED(_MainTex, place.xy)).rgb;
    if (place.z > 0.0)
        color *= 1.0 + place.z * (2.0 * texture(_DetailTex, TILED(_DetailTex, place.xy)).r - 1.0);
    fragColor = vec4(ApplyFog(color * tint, place.w), 1.0);
}
