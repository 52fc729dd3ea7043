// The glow along a body's limb: on the side towards the Sun, and all round when the Sun is behind it. It fades in
// the scene's fog.
@queue Transparent
@blend additive
@zwrite off
@cull off
@eyes
@property texture _MainTex white
@property color _Color 1 1 1 1

VARYING vec2 uv;
VARYING float lit;
VARYING float fog;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    lit = smoothstep(-0.45, 0.45, dot(normalize(aPosition), uObjectLight));
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = texture(_MainTex, uv) * vec4(_Color.rgb * fog, _Color.a * lit);
}
