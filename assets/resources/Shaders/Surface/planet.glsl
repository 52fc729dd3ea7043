// A sunlit body. The including file defines any of BUMP, CLOUDS, NIGHT and GLOSS, and declares their textures.
// LUNAR gives the globe the Moon's own photometry in place of a matt ball's: see LunarDaylight below.
// GLOSS_IN_RELIEF, with BUMP, reads the gloss from the relief map's alpha, as the tiles carry it.
// TILES is for the faces of a tiled surface. AIR is on for a globe seen through its atmosphere: see
// Atmosphere/ground.glsl. It stands in the scene's fog, which hides the air's tint and glow as it hides the ground.
@tag RenderType Opaque
@eyes
@property texture _MainTex gray
@property vector _LightPos 0 0 1 1 // the unit vector to the Sun, in object space
// ECLIPSE is on while some body may hide some of the Sun.
@keywords ECLIPSE AIR
@property vector _Occluder0 0 0 0 0 // spheres that may hide some of the Sun: see Surface/eclipse.glsl
@property vector _Occluder1 0 0 0 0
@property color _Umbra0 0 0 0 1
@property color _Umbra1 0 0 0 1
@property float _SunRadius 0.00465 // the Sun's angular radius, in radians
@property color _NightGlow 0 0 0 0 // light added to the night side, such as a diagram's earthshine
// A globe with rings, not a tiled surface, is shaded where they stand between it and the Sun: see
// Surface/ring_shade.glsl. Without rings _RingsSpan is 0.
@property texture _RingsTex clear // the rings' colour and opacity from their inner edge to their outer
@property vector _RingsSpan 0 0 1 0
@property float _Exposure 1 // how bright the Moon's sunlit part is drawn, as a photograph of a young crescent is exposed
@include Atmosphere/ground.glsl

VARYING vec2 uv;
VARYING float fog;
#if defined(ECLIPSE) || defined(GLOSS) || !defined(TILES)
// The point of the globe, for its eclipses, the rings' shadow and the ripples that its water's glint shows.
VARYING vec3 place;
#endif
// The direction of the Sun: east, north and up.
VARYING vec3 sun;
#ifdef GLOSS
VARYING vec3 halfway;
#endif
#ifdef LUNAR
// The direction of the eye, east, north and up, and how much of the light the regolith scatters as a dusty surface
// rather than a matt one (see LunarDaylight).
VARYING vec3 toEye;
VARYING float dusty;
#endif
#ifdef AIR
VARYING vec3 transmitted;
VARYING vec3 inscatter;
#endif
#ifdef TILES
// From the polar axis. East turns right round within a cell at a pole, so it gets its unit length for each pixel.
VARYING vec2 outward;
// Each of a tile's images may still be another ancestor's.
@include TileShader/texels.glsl
#define SAMPLE(image, tiling) texture(image, OnTexels(uv * tiling.xy + tiling.zw, textureSize(image, 0)))
#else
#define SAMPLE(image, tiling) texture(image, uv)
#endif

@vertex
void main() {
    uv = aUv;
    fog = FogVisibilityAt(aPosition);
#if defined(ECLIPSE) || defined(GLOSS) || !defined(TILES)
    place = aPosition;
#endif
    mat3 ground = mat3(aTangent.xyz, cross(aNormal, aTangent.xyz) * aTangent.w, aNormal);
    sun = _LightPos.xyz * ground;
#ifdef TILES
    outward = aNormal.xz;
    sun.xy *= length(outward);
#endif
#ifdef GLOSS
    halfway = (_LightPos.xyz + normalize(uObjectCamera - aPosition)) * ground;
#endif
#ifdef LUNAR
    toEye = normalize(uObjectCamera - aPosition) * ground;
    // The phase angle, Sun to Moon to eye, in degrees, and the weight of the dusty part that goes with it: all of the
    // light at full Moon, falling to 70 % of it at a thin crescent.
    float phase = degrees(acos(clamp(dot(_LightPos.xyz, normalize(uObjectCamera)), -1.0, 1.0)));
    dusty = 1.0 - 0.3 * smoothstep(0.0, 150.0, phase);
#endif
#ifdef AIR
    GroundAir(aPosition, transmitted, inscatter);
#endif
    gl_Position = ToClip(aPosition);
}

@fragment
@include Surface/lighting.glsl
@include Surface/eclipse.glsl
#ifndef TILES
@include Surface/ring_shade.glsl
#endif

#ifdef LUNAR
// The Moon is no matt ball: its dust sends light back the way it came, so the full Moon is almost evenly bright out
// to its limb and a crescent is bright to its edge. Its photometry is a blend of the matt (Lambert) law, the cosine of
// the Sun's angle, and the Lommel-Seeliger law of a dusty surface, 2 mu0 / (mu0 + mu), mu being the cosine of the
// eye's angle; `dusty` weighs the second. At the disc's centre at full Moon both give 1, as Daylight does.
float LunarDaylight(float facing, float slope, float viewing, float dusty) {
    float sunward = max(slope, 0.0), eyeward = max(viewing, 0.0);
    float lit = sunward * ((1.0 - dusty) + 2.0 * dusty / max(sunward + eyeward, 0.05));
    return Daylight(facing, min(lit, 1.4));
}
#endif

void main() {
    vec3 color = SAMPLE(_MainTex, _MainTex_Tiling).rgb;
    vec3 albedo = color;
#ifdef ECLIPSE
    vec3 shade = SunShade(normalize(place), _LightPos.xyz);
#else
    vec3 shade = vec3(1.0);
#endif
#ifndef TILES
    if (_RingsSpan.y > 0.0)
        shade *= RingsLet(place, _LightPos.xyz);
#endif
#if defined(BUMP) && !defined(NIGHTSIDE)
    vec4 reliefTexel = SAMPLE(_BumpTex, _BumpTex_Tiling);
    vec3 relief = reliefTexel.rgb * 2.0 - 1.0;
#ifdef TILES
    relief.xy *= inversesqrt(dot(outward, outward) + 1e-8);
#endif
#ifdef LUNAR
    float day = LunarDaylight(sun.z, dot(relief, sun), normalize(toEye).z, dusty);
    color *= Shaded(NIGHT_GLOW + (day - NIGHT_GLOW) * _Exposure, shade);
#else
    color *= Shaded(Daylight(sun.z, dot(relief, sun)), shade);
#endif
#else
    color *= Shaded(Daylight(sun.z, sun.z), shade);
#endif
#if defined(GLOSS) && !defined(NIGHTSIDE)
#ifdef GLOSS_IN_RELIEF
    float gloss = reliefTexel.a;
#else
    float gloss = SAMPLE(_GlossTex, _GlossTex_Tiling).r;
#endif
    vec3 glint = gloss * Glint(sun.z, normalize(halfway).z);
    // Only where it shows, since the ripples cost more than the rest of the pixel.
    if (glint.r > 0.002)
        glint *= Ripples(normalize(place));
    color += glint * shade;
#endif
#if defined(NIGHT) && !defined(DAYLIT)
    color += SAMPLE(_NightTex, _NightTex_Tiling).rgb * Nightfall(sun.z);
#endif
#ifdef CLOUDS
    // The texture says how much of the sky is cloud; the colour tints the deck, at its own brightness whatever
    // its scale (a dim tint would otherwise thin the clouds out and bare the ground under them).
    float cover = texture(_CloudsTex, TILED(_CloudsTex, uv)).r;
    vec3 deck = _CloudsCol.rgb / max(max(_CloudsCol.r, max(_CloudsCol.g, _CloudsCol.b)), 1e-4);
    color = mix(color, Shaded(Daylight(sun.z, sun.z), shade) * deck, cover);
#endif
    // Drawn by the globe itself, so that it covers the night side exactly, and fading out across the terminator: a
    // dim light on the ground's own colours, so that the night side shows the seas and the land, not a flat disc.
    color += _NightGlow.rgb * albedo * clamp(0.5 - sun.z * 4.0, 0.0, 1.0);
#ifdef AIR
#ifdef ECLIPSE
    vec3 haze = inscatter * SunShade(normalize(place), _Light.xyz);
#else
    vec3 haze = inscatter;
#endif
    color = min(color, 1.0) * transmitted + 1.0 - exp(-1.5 * haze);
#endif
    fragColor = vec4(ApplyFog(color, fog), 1.0);
}
