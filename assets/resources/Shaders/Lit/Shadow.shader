// The shadow of a craft that moves, on the ground under it: where the mask's alpha covers, the Sun's share of the
// light at the ground's normal is taken away and the place's even light is left, as in the shadows baked into the
// ground. Multiplies what the ground and the tracks on it drew, in the scene's fog.
@queue Geometry+110
@tag RenderType Transparent
@eyes
@blend multiply
@zwrite off
@offset -1 -1
@property texture _MainTex white

VARYING vec2 uv;
VARYING vec3 share;
VARYING float fog;

@vertex
void main() {
    uv = aUv;
    vec3 normal = normalize(uNormalToWorld * aNormal);
    vec3 direct = uLightColor * max(dot(normal, uLightDirection), 0.0);
    // The share of the light that is left in the shadow.
    share = uAmbient / max(uAmbient + direct, vec3(0.001));
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    float cover = texture(_MainTex, uv).a;
    vec3 left = mix(vec3(1.0), share, cover);
    fragColor = vec4(mix(vec3(1.0), left, fog), 1.0);
}
