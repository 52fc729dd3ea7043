// A dark ring round the letters, so that a name reads over a bright limb as over the dark sky: the text is drawn four
// times a pixel off on the diagonals in the halo's colour, then once in its own. A shader that includes this sets
// `tint` in SetTint, the halo's share of the text's fade in HaloFade and the letters' own colour in LetterColor, then
// includes Text/halo_passes.glsl.
@include Text/glyphs.glsl
@property color _HaloColor 0 0 0 0.55

// Passes 0 to 3 are the halo's, a pixel off towards (-1, -1), (1, -1), (-1, 1) and (1, 1); pass 4 is the letters'.
bool IsHaloPass() {
    return uPass < 3.5;
}

@vertex
void SetTint();

void PlaceAtPass() {
    PlaceGlyph(aPosition);
    if (IsHaloPass()) {
        int corner = int(uPass + 0.5);
        vec2 pixels = vec2(corner % 2 == 0 ? -1.0 : 1.0, corner < 2 ? -1.0 : 1.0);
        gl_Position.xy += pixels * 2.0 / uViewport.zw * gl_Position.w;
    }
    SetTint();
}

@fragment
float HaloFade();
vec4 LetterColor();

// The halo fades faster than the letters, which would otherwise be left hollow as they fade.
vec4 HaloColor() {
    float fade = HaloFade() * tint.a;
    return vec4(_HaloColor.rgb, _HaloColor.a * fade * fade * texture(_GlyphAtlas, uv).a);
}

vec4 ColorAtPass() {
    return IsHaloPass() ? HaloColor() : LetterColor();
}
