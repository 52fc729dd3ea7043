// The photo strip's thumbnails: texture x material colour, its alpha masked by "_Dissolve" so that the strip fades
// by screen height; drawn a little towards the camera, over pictures at the same depth.
@blend alpha
@queue Transparent
@tag RenderType Transparent
@eyes
@zwrite off
@cull off
@property texture _MainTex white
@property texture _Dissolve white
@property color _Color 1 1 1 1

VARYING vec2 uv;
VARYING vec2 maskUv;
VARYING vec4 tint;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    maskUv = TILED(_Dissolve, aUv);
    tint = aColor * _Color;
    gl_Position = ToClip(aPosition);
    gl_Position.z -= 0.001 * gl_Position.w;
}

@fragment
void main() {
    vec4 color = texture(_MainTex, uv) * tint;
    color.a *= texture(_Dissolve, maskUv).a;
    fragColor = color;
}
