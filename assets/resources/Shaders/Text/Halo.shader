// Text over the scene with a dark halo, so that it reads over the Sun or a bright limb as over the dark sky.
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
