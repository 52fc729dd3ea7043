// A model whose shading is painted into its vertex colours, in the scene's fog.
@tag RenderType Opaque
@eyes
@property texture _MainTex gray

VARYING vec2 uv;
VARYING vec3 shade;
VARYING float fog;

@vertex
void main() {
    uv = aUv;
    shade = aColor.rgb;
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = vec4(ApplyFog(texture(_MainTex, uv).rgb * shade, fog), 1.0);
}
