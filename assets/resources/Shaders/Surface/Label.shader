// An atlas label, bent onto its globe. The globe hides it where it turns away, and it fades out towards the limb,
// where it would be seen edge on.
@include Text/glyphs.glsl
@ztest on
@property color _Color 1 1 1 1

VARYING float facing;

@vertex
void main() {
    PlaceGlyph(aPosition);
    vec3 place = (uModelView * vec4(aPosition, 1.0)).xyz;
    facing = dot(normalize(mat3(uModelView) * aNormal), normalize(-place));
    tint = aColor * _Color;
}

@fragment
void main() {
    fragColor = GlyphColor();
    fragColor.a *= smoothstep(0.3, 0.6, facing);
}
