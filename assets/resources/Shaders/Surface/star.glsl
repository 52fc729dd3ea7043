// A glowing globe, darker and redder towards its limb. TINTED colours a grey texture; otherwise it has its own colours.
// DETAIL adds two layers of granulation, _DetailTex1 and _DetailTex2, that slide across each other, so that the
// surface seems to boil.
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
#ifdef DETAIL
    // Each layer is its own granulation; where the two agree the cells stand out, where they differ they blur.
    float cells = texture(_DetailTex1, TILED(_DetailTex1, uv)).r * texture(_DetailTex2, TILED(_DetailTex2, uv)).r;
    color *= 0.72 + 0.75 * cells;
#endif
#ifdef TINTED
    color *= mix(_Color.rgb * _Color.rgb * _BackColor.rgb, mix(_Color.rgb, vec3(1.0), 0.3), depth) * 1.25;
#else
    color *= mix(_BackColor.rgb * 0.9, vec3(1.08), depth);
#endif
    fragColor = vec4(color, 1.0);
}
