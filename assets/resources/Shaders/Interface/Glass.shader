// Smoked glass in the shape of _MainTex. The vertex colour tints it, and its alpha fades it in and out.
@include Interface/sprite.glsl
@keywords BLUR_ON
// How much of the scene shows through: of the blurred one, or else of the sharp one.
@property float _Clearness 0.26
@property float _SharpClearness 0.04

@fragment
uniform sampler2D _BluredTargetTexture;

void main() {
    float shape = texture(_MainTex, uv).a * tint.a;
#ifdef BLUR_ON
    vec3 scene = texture(_BluredTargetTexture, gl_FragCoord.xy / uTargetSize).rgb;
    fragColor = vec4(tint.rgb * (1.0 - _Clearness * 0.5) + scene * _Clearness, shape);
#else
    fragColor = vec4(tint.rgb, shape * (1.0 - _SharpClearness));
#endif
}
