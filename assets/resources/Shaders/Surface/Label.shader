// An atlas label, bent onto its globe, with a halo. The globe hides it where it turns away; the atlas fades a label
// whole before it reaches the limb, and the last of it fades here, where it would be seen edge on, and in the
// scene's fog.
@include Text/halo.glsl
@ztest on
@property color _Color 1 1 1 1

@common
VARYING float facing;
VARYING float fog;

@vertex
void SetTint() {
    vec3 place = (uModelView * vec4(aPosition, 1.0)).xyz;
    facing = dot(normalize(mat3(uModelView) * aNormal), normalize(-place));
    tint = aColor * _Color;
    fog = FogVisibility(length(place));
}

@fragment
float HaloFade() {
    return smoothstep(0.1, 0.3, facing) * fog;
}

vec4 LetterColor() {
    vec4 color = GlyphColor();
    color.a *= HaloFade();
    return color;
}

@common
@include Text/halo_passes.glsl
