// In the red and cyan display, the two eyes' pictures are _AnaglyphOffset texels to either side, within the image's
// own extent in the texture, which the second UV gives.
@include Interface/sprite.glsl
@keywords ANAGLYPH_3D

@fragment
uniform float _AnaglyphOffset;

vec4 EyeAt(float texels) {
    return texture(_MainTex, vec2(clamp(uv.x + texels * _MainTex_Texel.x, uv2.x, uv2.y), uv.y)) * tint;
}

void main() {
#ifdef ANAGLYPH_3D
    vec4 left = EyeAt(-_AnaglyphOffset), right = EyeAt(_AnaglyphOffset);
    float alpha = max(left.a, right.a);
    fragColor = vec4(vec3(Luminance(left.rgb) * left.a, right.gb * right.a) / max(alpha, 1e-4), alpha);
#else
    fragColor = EyeAt(0.0);
#endif
}
