// Foil and bare metal: the matt surface of Lit/Diffuse, plus what its cube map "_Cube" shows in the mirror direction
// and a highlight of the light, in the metal's hue, both darkened in crevices by the vertex colour; in the scene's fog.
// Crinkled foil, whose vertex alpha is below 1 by how crinkled it is, breaks up into the flat facets of "_FacetTex",
// each tipping the normal by its colour (grey: not at all). "_FillColor" is a faint light of a world below: full on a
// face that looks straight down, none on one that looks up. "_EarthColor" is the sunlit Earth's under a craft in orbit, a
// broad soft light from the nadir (the Earth fills nearly all the sky below): full on a face that looks down, more than
// half of it on a side, none on a face that looks up. "_MirrorGrey" takes
// the mirrored colours that far towards their brightness, as crinkled film blurs what it mirrors.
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
@property float _MirrorGrey 0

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
}

@fragment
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
                 _FillColor.rgb * (0.5 - 0.5 * n.y) + _EarthColor.rgb * pow(max(0.5 - 0.5 * n.y, 0.0), 0.5);
    vec3 albedo = texture(_MainTex, uv).rgb;
    vec3 color = albedo * tint * light;
    // A metal mirrors in its own hue: gold gives golden glints, where white ones over it would wash out to green. The
    // hue is the colour at full brightness, so a dark or black metal is a clear mirror.
    vec3 hue = (albedo + 0.02) / (max(max(albedo.r, albedo.g), albedo.b) + 0.02);
    vec3 seen = texture(_Cube, mirrored).rgb;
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
