// Foil and bare metal: the matt surface of Lit/Diffuse, plus what its cube map "_Cube" shows in the mirror direction
// and a highlight of the light, both darkened in crevices by the vertex colour; in the scene's fog.
@tag RenderType Opaque
@eyes
@include Lit/baked.glsl
@property texture _MainTex white
@property color _Color 1 1 1 1
@property cube _Cube
@property color _ReflectColor 0.6 0.6 0.6 1
@property color _SpecColor 1 1 1 1
@property float _Shininess 40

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
    vec3 toEye = normalize(uCameraPosition - worldPosition);
    // Seen from behind, a thin sheet mirrors with its other side.
    if (dot(n, toEye) < 0.0)
        n = -n;
    vec3 mirrored = reflect(-toEye, n);
    vec3 baked = BakedLight(lightmapUv);
    vec3 light = uAmbient + uLightColor * max(dot(n, uLightDirection), 0.0);
    vec3 color = texture(_MainTex, uv).rgb * tint * light;
    color += texture(_Cube, mirrored).rgb * _ReflectColor.rgb * tint;
    color += uLightColor * _SpecColor.rgb * pow(max(dot(mirrored, uLightDirection), 0.0), _Shininess) * tint;
    fragColor = vec4(ApplyFog(color * baked, fog), 1.0);
}
