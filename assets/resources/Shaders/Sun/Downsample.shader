// The first, tinted reduction of the glow's mask: four taps, coloured by _Color, whose alpha is the strength.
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
    vec2 step = _MainTex_Texel.xy;
    vec3 sum = texture(_MainTex, uv + step * vec2(-1.0, -1.0)).rgb + texture(_MainTex, uv + step * vec2(1.0, -1.0)).rgb +
               texture(_MainTex, uv + step * vec2(-1.0, 1.0)).rgb + texture(_MainTex, uv + step * vec2(1.0, 1.0)).rgb;
    fragColor = vec4(sum * _Color.rgb * _Color.a, 1.0);
}
