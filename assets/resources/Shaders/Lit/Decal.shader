// Marks lying on the ground, such as wheel tracks: texture x material colour x vertex colour, whose alpha is the
// mark's strength, under the light and blended over the ground, in the scene's fog.
@queue Geometry+100
@tag RenderType Transparent
@eyes
@blend alpha
@zwrite off
@offset -1 -1
@property texture _MainTex white
@property color _Color 0.3 0.27 0.24 0.8

VARYING vec2 uv;
VARYING vec3 normal;
VARYING vec4 tint;
VARYING float fog;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    normal = uNormalToWorld * aNormal;
    tint = aColor * _Color;
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec3 light = uAmbient + uLightColor * max(dot(normalize(normal), uLightDirection), 0.0);
    vec4 mark = texture(_MainTex, uv) * tint;
    fragColor = vec4(ApplyFog(mark.rgb * light, fog), mark.a);
}
