// The cloud shell of a tiled surface. The blend does what a globe's shader does with its clouds.
@queue Transparent-100
@blend veil
@zwrite off
@property texture _CloudsTex black
@property color _MainColor 1 1 1 1
@property vector _LightPos 0 0 1 1

VARYING vec2 uv;
VARYING float facing;
@include TileShader/texels.glsl

@vertex
void main() {
    uv = TILED(_CloudsTex, aUv);
    facing = dot(aNormal, _LightPos.xyz);
    gl_Position = ToClip(aPosition);
}

@fragment
@include Surface/lighting.glsl

void main() {
    float cover = texture(_CloudsTex, OnTexels(uv, textureSize(_CloudsTex, 0))).r;
    fragColor = vec4(cover * _MainColor.rgb, Daylight(facing, facing));
}
