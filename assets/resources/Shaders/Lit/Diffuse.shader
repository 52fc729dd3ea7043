// A matt surface under the object's light and the ambient light (`_AmbientShare` of it), times its vertex colour and
// light map (the baked shadows), in the scene's fog.
@tag RenderType Opaque
@eyes
@include Lit/baked.glsl
@property texture _MainTex white
@property color _Color 1 1 1 1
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
    vec3 light = uAmbient * _AmbientShare + uLightColor * max(dot(normalize(normal), uLightDirection), 0.0);
    vec3 color = texture(_MainTex, uv).rgb * tint * light * BakedLight(lightmapUv);
    fragColor = vec4(ApplyFog(color, fog), 1.0);
}
