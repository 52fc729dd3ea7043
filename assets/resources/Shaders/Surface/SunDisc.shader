// The Sun as its photographs show it: a glowing globe whose limb darkens and reddens, to about a third of the
// middle's brightness at the very edge (the limb-darkening law I = 1 - u(1 - mu) - v(1 - mu^2) with the visible
// light's u = 0.93, v = -0.23, mu the cosine of the angle from the line of sight), with two layers of granulation that
// slide across each other, so that the surface seems to boil. Its map's brightness is coloured with the star's own
// colour, _Color, towards the limb's, _BackColor. The map's spots and the granulation are softened, as they are to
// the eye at a planet's scale, and the middle of the disc, where the deepest and hottest layers are seen, goes
// towards a white-hot yellow, so that it is a bright, clean photosphere and only the limb is a deeper orange. It glows through the scene's fog as anything
// else does. Seen close, _CloseUp (0 for a disc of planets' scale, 1 where it is several times the window's height,
// set by the body from its size on screen) lets go of the map, whose spots would be blotches tens of pixels wide, and
// trades the granulation for a finer one of the same texture, its contrast fading towards the limb as the cells are
// seen ever more edge-on, so that the near limb is bright and finely grained as it is in filtered photographs. The
// last tenth of the radius, which is all such a view shows, then darkens as the limb does in those photographs, by
// its colour more than by its brightness: a yellow-white glow inside goes over to a deep orange-red at the edge,
// rather than to the brown of a surface merely less lit.
@tag RenderType Star
@eyes
@property texture _MainTex white
@property texture _DetailTex1 gray
@property texture _DetailTex2 gray
@property color _Color 1 1 1 1
@property color _BackColor 1 1 1 1
@property float _CloseUp 0

// Brings the middle of the softened map to the star's full brightness.
#define GAIN 1.6
// How much of the map's contrast is kept, as a power of its brightness, and of the granulation's.
#define MAP_CONTRAST 0.45
#define GRAIN 0.3
// Close up, how many times finer the granulation is, and how much contrast it keeps.
#define FINE 8.0
#define FINE_GRAIN 0.2
// Close up, the colours of the glow well inside the limb and at its edge, and how much dimmer the edge is.
#define CLOSE_HOT vec3(1.0, 0.82, 0.42)
#define CLOSE_LIMB vec3(0.9, 0.34, 0.07)
#define CLOSE_DIM 0.78
// The white-hot colour of the disc's middle, and how much of it the middle takes.
#define HOT vec3(1.0, 0.96, 0.82)
#define HOT_SHARE 0.6
#define LIMB_U 0.93
#define LIMB_V -0.23

VARYING vec2 uv;
VARYING float facing;
VARYING float fog;

@vertex
void main() {
    uv = aUv;
    facing = dot(aNormal, normalize(uObjectCamera - aPosition));
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    float mu = clamp(facing, 0.0, 1.0);
    float close = clamp(_CloseUp, 0.0, 1.0);
    float map = dot(texture(_MainTex, uv).rgb, vec3(0.2126, 0.7152, 0.0722));
    vec2 cellsUv1 = TILED(_DetailTex1, uv), cellsUv2 = TILED(_DetailTex2, uv);
    float cells = texture(_DetailTex1, cellsUv1).r * texture(_DetailTex2, cellsUv2).r;
    float fine = texture(_DetailTex1, cellsUv1 * FINE).r * texture(_DetailTex2, cellsUv2 * FINE).r;
    float grain = mix(GRAIN, FINE_GRAIN * (0.35 + 0.65 * mu), close);
    float cellsShare = 1.0 - grain * 0.5 + grain * mix(cells, fine, close);
    float limb = 1.0 - LIMB_U * (1.0 - mu) - LIMB_V * (1.0 - mu * mu);
    vec3 tint = mix(mix(_BackColor.rgb, _Color.rgb, sqrt(mu)), HOT, HOT_SHARE * mu * mu);
    vec3 lit = tint * mix(pow(max(map, 0.0), MAP_CONTRAST), 1.0, close) * limb * GAIN;
    // Close up the grain is laid on after the scaling, so that it shows on the brightest part of the disc too.
    float glow = clamp(limb * GAIN * 0.8, 0.0, 1.0);
    vec3 near = min(mix(CLOSE_LIMB, CLOSE_HOT, smoothstep(0.36, 1.0, glow)) * mix(CLOSE_DIM, 1.0, glow) * cellsShare,
                    vec3(1.0));
    vec3 color = mix(min(lit * cellsShare, vec3(1.0)), near, close);
    fragColor = vec4(ApplyFog(color, fog), 1.0);
}
