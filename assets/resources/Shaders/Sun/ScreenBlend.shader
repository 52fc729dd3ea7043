// Lays the Sun's glow and shafts over the picture: pass 1 the glow in _MainTex, pass 2 the shafts in _MainTex, and
// pass 3 the glow in _MainTex with the shafts in _ColorBuffer. Pass 0 is a plain copy. The glow keeps mostly off the
// star's own disc, the mask in _DepthBuffer, so that the surface keeps its colours.
@zwrite off
@ztest off
@property texture _MainTex black
@property texture _ColorBuffer black
@property texture _DepthBuffer black
@property color _SunColor 1 1 1 1

VARYING vec2 uv;

@vertex
void main() {
    uv = aUv;
    gl_Position = ToClip(aPosition);
}

@fragment
vec3 Glow() {
    return texture(_MainTex, uv).rgb * (1.0 - 0.85 * texture(_DepthBuffer, uv).r);
}

@pass
@fragment
void main() {
    fragColor = texture(_MainTex, uv);
}

@pass
@blend screen
@fragment
void main() {
    fragColor = vec4(Glow(), 1.0);
}

@pass
@blend screen
@fragment
void main() {
    fragColor = vec4(texture(_MainTex, uv).rgb * _SunColor.rgb, 1.0);
}

@pass
@blend screen
@fragment
void main() {
    vec3 shafts = texture(_ColorBuffer, uv).rgb * _SunColor.rgb;
    fragColor = vec4(min(Glow() + shafts, vec3(1.0)), 1.0);
}
