// Foil and bare metal: the matt surface of Lit/Diffuse, plus what its cube map "_Cube" shows in the mirror direction
// and a highlight of the light, in the metal's hue, both darkened in crevices by the vertex colour; in the scene's fog.
// Crinkled foil, whose vertex alpha is below 1 by how crinkled it is, breaks up into the flat facets of "_FacetTex",
// each tipping the normal by its colour (grey: not at all). "_FillColor" is a faint light of a world below: full on a
// face that looks straight down, none on one that looks up. "_EarthColor" is the sunlit Earth's under a craft in orbit, a
// broad soft light from the nadir (the Earth fills nearly all the sky below): full on a face that looks down, more than
// half of it on a side, none on a face that looks up. "_MirrorGrey" takes
// the mirrored colours that far towards their brightness, as crinkled film blurs what it mirrors; "_MirrorBlur"
// blurs what it mirrors over about that many radians.
// "_GlowColor" is a planet's light, from "_GlowDirection" (the world's way to it): full on a face that looks at it,
// a quarter of it on a side, none on one turned away, wrapped softly round so that the creases of a blanket turned
// from the planet do not catch it in bright lines. "_Exposure" is the camera's longer exposure far from the Sun: it
// brightens the diffuse light of the deepest shade by up to 1 + "_Exposure" times, and leaves what the Sun lights as
// it is. "_MinWidth", for wires, is the least width in pixels that a thin part is drawn at, however far it is.
@tag RenderType Opaque
@eyes
@include Lit/baked.glsl
@property texture _MainTex white
@property color _Color 1 1 1 1
@property cube _Cube
@property color _ReflectColor 0.6 0.6 0.6 1
@property color _SpecColor 1 1 1 1
@property float _Shininess 40
@property texture _FacetTex gray
@property color _FillColor 0 0 0 1
@property color _EarthColor 0 0 0 1
@property color _GlowColor 0 0 0 1
@property vector _GlowDirection 0 1 0 0
@property float _Exposure 0
@property float _MinWidth 0
@property float _MirrorGrey 0
@property float _MirrorBlur 0

VARYING vec2 uv;
VARYING vec2 facetUv;
VARYING float crinkle;
VARYING vec2 lightmapUv;
VARYING vec3 normal;
VARYING vec3 worldPosition;
VARYING vec3 tint;
VARYING float fog;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    facetUv = TILED(_FacetTex, aUv);
    crinkle = 1.0 - aColor.a;
    lightmapUv = LightmapUv(aUv2);
    normal = uNormalToWorld * aNormal;
    worldPosition = (uModel * vec4(aPosition, 1.0)).xyz;
    tint = aColor.rgb * _Color.rgb;
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
    if (_MinWidth > 0.0) {
        // A wire's sides move out across the screen by half the least width, so that from afar it stays a whole line.
        vec2 across = (uModelViewProjection * vec4(aNormal, 0.0)).xy;
        float reach = length(across);
        if (reach > 1e-6)
            gl_Position.xy += across / reach * _MinWidth / uViewport.zw * gl_Position.w;
    }
}

@fragment
// How much the longer exposure brightens what a light of this much reaches: the deepest shade 1 + "_Exposure" times,
// by less the more light there is, and sunlit faces not at all, so that the Sun's side keeps its tones and the dark
// finishes stay darker than the light ones in the shade too.
// A planet's broad light on a face that looks `facing` of the way towards it (the cosine).
float Wrapped(float facing) {
    float lit = clamp(0.5 + 0.5 * facing, 0.0, 1.0);
    return lit * lit;
}

float Exposure(vec3 light) {
    float shade = 1.0 - clamp(dot(light, vec3(0.3, 0.59, 0.11)) / 0.7, 0.0, 1.0);
    return 1.0 + _Exposure * shade * shade * shade;
}

void main() {
    vec3 n = normalize(normal);
    vec3 toEye = normalize(uCameraPosition - worldPosition);
    // Seen from behind, a thin sheet mirrors with its other side.
    if (dot(n, toEye) < 0.0)
        n = -n;
    // The facets scatter the glints and what the foil mirrors; its diffuse light they only vary a little, as the
    // sheet's overall slope sets how much sunlight it catches.
    vec3 facet = normalize(n + (texture(_FacetTex, facetUv).rgb * 2.0 - 1.0) * crinkle);
    vec3 mirrored = reflect(-toEye, facet);
    vec3 baked = BakedLight(lightmapUv);
    vec3 light = uAmbient + uLightColor * max(dot(normalize(mix(n, facet, 0.35)), uLightDirection), 0.0) +
                 _FillColor.rgb * (0.5 - 0.5 * n.y) + _EarthColor.rgb * pow(max(0.5 - 0.5 * n.y, 0.0), 0.5) +
                 _GlowColor.rgb * Wrapped(dot(n, _GlowDirection.xyz));
    vec3 albedo = texture(_MainTex, uv).rgb;
    // What the foil mirrors is exposed already, as the camera saw it: only its own diffuse light is lifted.
    vec3 color = albedo * tint * light * Exposure(light * baked);
    // A metal mirrors in its own hue: gold gives golden glints, where white ones over it would wash out to green. The
    // hue is the colour at full brightness, so a dark or black metal is a clear mirror.
    vec3 hue = (albedo + 0.02) / (max(max(albedo.r, albedo.g), albedo.b) + 0.02);
    vec3 seen = texture(_Cube, mirrored).rgb;
    if (_MirrorBlur > 0.0) {
        // A thick blanket mirrors a blur: four more looks round the mirrored way soften the sharp edges of what it
        // sees, which its crinkles would otherwise bend into thin bright loops.
        vec3 side = normalize(cross(mirrored, abs(mirrored.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
        vec3 other = cross(mirrored, side);
        seen = (seen + texture(_Cube, mirrored + side * _MirrorBlur).rgb +
                texture(_Cube, mirrored - side * _MirrorBlur).rgb + texture(_Cube, mirrored + other * _MirrorBlur).rgb +
                texture(_Cube, mirrored - other * _MirrorBlur).rgb) /
               5.0;
    }
    seen = mix(seen, vec3(dot(seen, vec3(0.3, 0.59, 0.11))), _MirrorGrey);
    color += seen * _ReflectColor.rgb * tint * hue;
    color += uLightColor * _SpecColor.rgb * pow(max(dot(mirrored, uLightDirection), 0.0), _Shininess) * tint * hue;
    // Too bright for the screen, a colour keeps its hue and whitens, rather than losing its red and turning yellow.
    color *= baked;
    float peak = max(max(color.r, color.g), color.b);
    if (peak > 1.0)
        color = mix(color / peak, vec3(1.0), clamp((peak - 1.0) * 0.5, 0.0, 1.0));
    fragColor = vec4(ApplyFog(color, fog), 1.0);
}
