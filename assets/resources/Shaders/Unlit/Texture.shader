// The texture as it is.
@tag RenderType Opaque
@eyes
@property texture _MainTex white

VARYING vec2 uv;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = texture(_MainTex, uv);
}
