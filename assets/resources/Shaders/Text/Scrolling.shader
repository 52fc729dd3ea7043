// A left-anchored line, moved left by _Shift pixels, and seen through a window with soft ends.
@include Text/glyphs.glsl
@property float _Alpha 1
@property float _Shift 0
@property float _NeedFade 0
@property float _Width 0
@property float _LeftFadeBorder 0
@property float _RightFadeBorder 0

VARYING float x;

@vertex
void main() {
    x = aPosition.x - _Shift;
    PlaceGlyph(vec3(x, aPosition.yz));
    tint = vec4(aColor.rgb, _Alpha);
}

@fragment
void main() {
    // The left end hardens while the text rests, so that its first letter can be read.
    float left = x / max(min(_LeftFadeBorder, _Shift), 1e-3);
    float right = (_LeftFadeBorder + _Width + _RightFadeBorder - x) / max(_RightFadeBorder, 1e-3);
    fragColor = GlyphColor();
    fragColor.a *= mix(1.0, clamp(min(left, right), 0.0, 1.0), _NeedFade);
}
