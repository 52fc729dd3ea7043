// One opacity for the whole text, whatever its colour tags say.
@include Text/glyphs.glsl
@property float _Alpha 1

@vertex
void main() {
    PlaceGlyph(aPosition);
    tint = vec4(aColor.rgb, _Alpha);
}

@fragment
void main() {
    fragColor = GlyphColor();
}
