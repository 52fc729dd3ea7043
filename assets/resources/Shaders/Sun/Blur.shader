// One pass of the glow's blur: four taps at _Offsets (in texture units) on the diagonals. _Color's alpha makes each
// pass a little brighter, so that the glow keeps its strength as it spreads.
@property texture _MainTex black
@property color _Color 1 1 1 1
@property vector _Offsets 0 0 0 0

VARYING vec2 uv;

@vertex
void main() {
    uv = aUv;
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec2 o = _Offsets.xy;
    vec3 sum = texture(_MainTex, uv + vec2(o.x, o.y)).rgb + texture(_MainTex, uv + vec2(-o.x, o.y)).rgb +
               texture(_MainTex, uv + vec2(o.x, -o.y)).rgb + texture(_MainTex, uv + vec2(-o.x, -o.y)).rgb;
    fragColor = vec4(sum * (0.25 + 0.25 * _Color.a), 1.0);
}
