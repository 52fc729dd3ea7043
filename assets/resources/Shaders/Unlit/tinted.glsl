// Texture x material colour x vertex colour, on both sides and without writing depth.
@queue Transparent
@tag RenderType Transparent
@eyes
@zwrite off
@cull off
@property texture _MainTex white
@property color _Color 1 1 1 1

VARYING vec2 uv;
VARYING vec4 tint;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    tint = aColor * _Color;
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = texture(_MainTex, uv) * tint;
}
