// A dark ring round the letters, so that a name reads over a bright limb as over the dark sky: the text is drawn four
// times a pixel off on the diagonals in the halo's colour, then once in its own. A shader that includes this sets
// `tint` in SetTint and the halo's share of the text's fade in HaloFade, then includes Text/halo_passes.glsl and
// adds its own pass.
@include Text/glyphs.glsl
@property color _HaloColor 0 0 0 0.55

@vertex
void SetTint();

void PlaceHalo(vec2 pixels) {
    PlaceGlyph(aPosition);
    gl_Position.xy += pixels * 2.0 / uViewport.zw * gl_Position.w;
    SetTint();
}

// Passes 0 to 3 go to (-1, -1), (1, -1), (-1, 1) and (1, 1).
void PlaceHaloAtPass() {
    int corner = int(uPass + 0.5);
    PlaceHalo(vec2(corner % 2 == 0 ? -1.0 : 1.0, corner < 2 ? -1.0 : 1.0));
}

@fragment
float HaloFade();

// The halo fades faster than the letters, which would otherwise be left hollow as they fade.
vec4 HaloColor() {
    float fade = HaloFade() * tint.a;
    return vec4(_HaloColor.rgb, _HaloColor.a * fade * fade * texture(_GlyphAtlas, uv).a);
}
