// A glowing globe, darker and redder towards its limb. TINTED colours a grey texture; otherwise it has its own colours.
@tag RenderType Star
@eyes
@property texture _MainTex white
@property color _Color 1 1 1 1
@property color _BackColor 1 1 1 1

VARYING vec2 uv;
VARYING float facing;

@vertex
void main() {
    uv = aUv;
    facing = dot(aNormal, normalize(uObjectCamera - aPosition));
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec3 color = texture(_MainTex, uv).rgb;
    float depth = sqrt(max(facing, 0.0));
#ifdef TINTED
    color *= mix(_Color.rgb * _Color.rgb * _BackColor.rgb, mix(_Color.rgb, vec3(1.0), 0.3), depth) * 1.25;
#else
    color *= mix(_BackColor.rgb * 0.9, vec3(1.08), depth);
#endif
    fragColor = vec4(color, 1.0);
}
