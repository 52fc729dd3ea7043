// A body's name, drawn whole over the scene with a halo: the marker fades it out when a nearer disc covers it.
@include Text/halo.glsl
@property color _Color 1 1 1 1

@vertex
void SetTint() {
    tint = aColor * _Color;
}

@fragment
float HaloFade() {
    return 1.0;
}

vec4 LetterColor() {
    return GlyphColor();
}

@common
@include Text/halo_passes.glsl
