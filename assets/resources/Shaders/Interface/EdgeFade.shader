// Lays a clipping camera's premultiplied picture over the screen. The fades are fractions of its size.
@queue Overlay
@blend premultiplied
@zwrite off
@ztest off
@cull off
@property texture _MainTex clear
@property float _FadeTop 0
@property float _FadeBottom 0
@property float _FadeLeft 0
@property float _FadeRight 0

VARYING vec2 uv;

@vertex
void main() {
    uv = aUv;
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec4 widths = max(vec4(_FadeLeft, _FadeBottom, _FadeRight, _FadeTop), 1e-6);
    vec4 edges = smoothstep(0.0, 1.0, vec4(uv, 1.0 - uv) / widths);
    fragColor = texture(_MainTex, TILED(_MainTex, uv)) * edges.x * edges.y * edges.z * edges.w;
}
