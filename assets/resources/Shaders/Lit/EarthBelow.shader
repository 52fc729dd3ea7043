// The Earth below a craft in orbit: Lit/Diffuse, and on its night side the cities' lights of "_LightsTex", a warm
// "_LightsColor", which come on as the Sun sinks below the ground's own horizon, through the dusk, and are seen
// through the same air at the limb as the ground is (its vertex colour).
@tag RenderType Opaque
@eyes
@include Lit/baked.glsl
@property texture _MainTex white
@property texture _LightsTex black
@property color _Color 1 1 1 1
@property color _LightsColor 1.5 1.05 0.58 1
@property float _AmbientShare 1

VARYING vec2 uv;
VARYING vec2 lightmapUv;
VARYING vec3 normal;
VARYING vec3 tint;
VARYING float fog;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    lightmapUv = LightmapUv(aUv2);
    normal = uNormalToWorld * aNormal;
    tint = aColor.rgb * _Color.rgb;
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    float sun = dot(normalize(normal), uLightDirection);
    vec3 light = uAmbient * _AmbientShare + uLightColor * max(sun, 0.0);
    vec3 color = texture(_MainTex, uv).rgb * tint * light * BakedLight(lightmapUv);
    // The streets are lit from a little after sunset, the Sun some 3 degrees down, to the end of the dusk.
    float night = 1.0 - smoothstep(-0.1, -0.02, sun);
    color += texture(_LightsTex, uv).rgb * _LightsColor.rgb * tint * night;
    fragColor = vec4(ApplyFog(color, fog), 1.0);
}
