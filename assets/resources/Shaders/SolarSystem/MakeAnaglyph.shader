// A flat picture for red and cyan glasses: its two halves are moved apart by twice _OffsetX.
@property texture _MainTex white
@property float _OffsetX 0

VARYING vec2 uv;

@vertex
void main() {
    uv = aUv;
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec4 left = texture(_MainTex, uv - vec2(_OffsetX, 0.0));
    vec4 right = texture(_MainTex, uv + vec2(_OffsetX, 0.0));
    fragColor = vec4(Luminance(left.rgb), right.gb, max(left.a, right.a));
}
