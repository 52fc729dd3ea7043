// What the interface's sprite shaders share: all but the fragment stage.
@queue Transparent
@blend alpha
@zwrite off
@ztest off
@cull off
@property texture _MainTex white
@include Text/pixel_grid.glsl

VARYING vec2 uv;
VARYING vec2 uv2;
VARYING vec4 tint;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    uv2 = aUv2;
    tint = aColor;
    gl_Position = ToClip(aPosition);
    gl_Position.xy += StepToPixelCorner(gl_Position);
}
@common
