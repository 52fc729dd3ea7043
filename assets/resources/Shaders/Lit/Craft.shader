// The matt finishes of a spacecraft: Lit/Diffuse, save where the texture's alpha is below 1, which marks solar cells
// under their cover glass. By that much their colour turns with the angle they are seen at, as the station's wings do
// in the photographs: coppery gold seen face on, near-black violet-blue seen at a slant or where the Sun glints off
// the glass. "_FillColor" is a faint light from below, such as the sunlight that a craft's own sunlit bus and booms
// scatter onto the back of its dish: full on a face that looks straight down, none on one that looks up.
@tag RenderType Opaque
@eyes
@include Lit/baked.glsl
@property texture _MainTex white
@property color _Color 1 1 1 1
@property color _SlantColor 0.07 0.06 0.15 1
@property color _FillColor 0 0 0 1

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
    if (cells > 0.0) {
        vec3 toEye = normalize(uCameraPosition - worldPosition);
        float slant = 1.0 - abs(dot(n, toEye));
        float glint = pow(max(dot(reflect(-toEye, n), uLightDirection), 0.0), 12.0);
        float dark = clamp(smoothstep(0.35, 0.8, slant) + glint, 0.0, 1.0) * cells;
        albedo = mix(albedo, _SlantColor.rgb, dark);
    }
    vec3 light = uAmbient + uLightColor * max(dot(n, uLightDirection), 0.0) +
                 _FillColor.rgb * max(0.5 - 0.5 * n.y, 0.0);
    vec3 color = albedo * tint * light * BakedLight(lightmapUv);
    fragColor = vec4(ApplyFog(color, fog), 1.0);
}
