// A face of the sky's cube, behind everything.
@queue Background
@zwrite off
@ztest off
@cull off
@property texture _MainTex black
@property color _Color 1 1 1 1

VARYING vec2 uv;

@vertex
void main() {
    uv = aUv;
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb, 1.0);
}
