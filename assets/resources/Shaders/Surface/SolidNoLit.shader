// A model whose shading is painted into its vertex colours.
@tag RenderType Opaque
@eyes
@property texture _MainTex gray

VARYING vec2 uv;
VARYING vec3 shade;

@vertex
void main() {
    uv = aUv;
    shade = aColor.rgb;
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = vec4(texture(_MainTex, uv).rgb * shade, 1.0);
}
