// Light shafts: pass 1 blurs its source along the line to _SunPosition (in viewport units), in steps of
// _BlurRadius4, and fades it out beyond the radius in _SunPosition's w. Pass 0 is a plain copy.
@zwrite off
@ztest off
@property texture _MainTex black
@property vector _BlurRadius4 0.003 0.003 0 0
@property vector _SunPosition 0.5 0.5 1 0.75

VARYING vec2 uv;

@vertex
void main() {
    uv = aUv;
    gl_Position = ToClip(aPosition);
}

@pass
@fragment
void main() {
    fragColor = texture(_MainTex, uv);
}

@pass
@fragment
void main() {
    vec2 toSun = _SunPosition.xy - uv;
    float reach = clamp(1.0 - length(toSun) / max(_SunPosition.w, 1e-4), 0.0, 1.0);
    vec2 step = toSun * _BlurRadius4.xy * 6.0;
    vec3 sum = vec3(0.0);
    vec2 place = uv;
    for (int i = 0; i < 6; ++i) {
        sum += texture(_MainTex, place).rgb;
        place += step;
    }
    fragColor = vec4(sum / 6.0 * reach, 1.0);
}
