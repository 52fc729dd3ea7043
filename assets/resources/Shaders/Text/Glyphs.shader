@include Text/glyphs.glsl
@property color _Color 1 1 1 1

@vertex
void main() {
    PlaceGlyph(aPosition);
    tint = aColor * _Color;
}

@fragment
void main() {
    fragColor = GlyphColor();
}
