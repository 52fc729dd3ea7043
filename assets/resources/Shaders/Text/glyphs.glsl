// What all text shaders share. They call PlaceGlyph, set `tint`, and start from GlyphColor.
@queue Transparent
@blend alpha
@zwrite off
@ztest off
@cull off
@include Text/pixel_grid.glsl

uniform sampler2D _GlyphAtlas;
VARYING vec2 uv;
VARYING vec4 tint;

@vertex
void PlaceGlyph(vec3 position) {
    uv = aUv;
    gl_Position = ToClip(position);
    gl_Position.xy += StepToPixelCorner(ToClip(vec3(0.0)));
}

@fragment
vec4 GlyphColor() {
    return vec4(tint.rgb, tint.a * texture(_GlyphAtlas, uv).a);
}
@common
