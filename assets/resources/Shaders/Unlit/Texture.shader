// The texture as it is, in the scene's fog.
@tag RenderType Opaque
@eyes
@property texture _MainTex white

VARYING vec2 uv;
VARYING float fog;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec4 color = texture(_MainTex, uv);
    fragColor = vec4(ApplyFog(color.rgb, fog), color.a);
}
