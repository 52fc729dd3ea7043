// A glowing globe, darker and redder towards its limb. TINTED colours the texture's brightness with the star's own
// colour, _Color, and its limb's, _BackColor; otherwise the texture has its own colours. DETAIL adds two layers of
// granulation, _DetailTex1 and _DetailTex2, that slide across each other, so that the
// surface seems to boil. It glows through the scene's fog as anything else does.
@tag RenderType Star
@eyes
#ifndef GAIN
// Brings the middle of a grey map to about the star's full colour.
#define GAIN 1.35
#endif
@property texture _MainTex white
@property color _Color 1 1 1 1
@property color _BackColor 1 1 1 1

VARYING vec2 uv;
VARYING float facing;
VARYING float fog;

@vertex
void main() {
    uv = aUv;
    facing = dot(aNormal, normalize(uObjectCamera - aPosition));
    fog = FogVisibilityAt(aPosition);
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
    color = vec3(dot(color, vec3(0.2126, 0.7152, 0.0722)));
    color *= mix(_BackColor.rgb * 0.6, _Color.rgb, depth) * GAIN;
#else
    color *= mix(_BackColor.rgb * 0.9, vec3(1.08), depth);
#endif
    fragColor = vec4(ApplyFog(color, fog), 1.0);
}
