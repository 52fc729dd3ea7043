// The matt finishes of a spacecraft: Lit/Diffuse, save where the texture's alpha is below 1, which marks solar cells
// under their cover glass. By that much their colour turns with the angle they are seen at, as the station's wings do
// in the photographs: coppery gold seen face on, a dark gold-brown seen at a slant, its cells' grid and the panels'
// frames still showing, as "_SlantColor" darkens the texture rather than taking its place, and where the glass mirrors
// the Sun a bright sheen of "_SheenColor" over them in a broad soft glow, or at a slant a little of the Earth's light
// below. "_FillColor" is a faint light from below, such as the sunlight that a craft's own sunlit bus and booms
// scatter onto the back of its dish: full on a face that looks straight down, none on one that looks up.
// "_EarthColor" is the sunlit Earth's light on a craft in orbit, a broad soft light from the nadir (the Earth fills
// nearly all the sky below): full on a face that looks down, more than half of it on a side, none on one that looks
// up.
@tag RenderType Opaque
@eyes
@include Lit/baked.glsl
@property texture _MainTex white
@property color _Color 1 1 1 1
@property color _SlantColor 0.5 0.4 0.32 1
@property color _FillColor 0 0 0 1
@property color _EarthColor 0 0 0 1
@property color _SheenColor 0.85 0.82 0.78 1

VARYING vec2 uv;
VARYING vec2 lightmapUv;
VARYING vec3 normal;
VARYING vec3 worldPosition;
VARYING vec3 tint;
VARYING float fog;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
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
    vec4 texel = texture(_MainTex, uv);
    vec3 albedo = texel.rgb;
    float cells = 1.0 - texel.a;
    vec3 sheen = vec3(0.0);
    if (cells > 0.0) {
        vec3 toEye = normalize(uCameraPosition - worldPosition);
        float slant = 1.0 - abs(dot(n, toEye));
        vec3 mirrored = reflect(-toEye, n);
        float dark = smoothstep(0.35, 0.8, slant) * cells;
        albedo *= mix(vec3(1.0), _SlantColor.rgb, dark);
        // The glass mirrors the Sun in a bright sheen, in a broad soft glow round it where the glass's own ripple
        // spreads it, and, at a slant, a little of the sunlit Earth below.
        float mirror = max(dot(mirrored, uLightDirection), 0.0);
        sheen = cells * (_SheenColor.rgb * uLightColor * (pow(mirror, 40.0) + 0.3 * pow(mirror, 6.0)) +
                         (_FillColor.rgb * 0.6 + _EarthColor.rgb * 0.25) * smoothstep(0.3, 0.9, slant) *
                             max(-mirrored.y, 0.0));
    }
    vec3 light = uAmbient + uLightColor * max(dot(n, uLightDirection), 0.0) +
                 _FillColor.rgb * max(0.5 - 0.5 * n.y, 0.0) + _EarthColor.rgb * pow(max(0.5 - 0.5 * n.y, 0.0), 0.5);
    vec3 color = albedo * tint * light * BakedLight(lightmapUv);
    fragColor = vec4(ApplyFog(color + sheen * BakedLight(lightmapUv), fog), 1.0);
}
