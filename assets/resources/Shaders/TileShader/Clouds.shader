// The cloud shell of a tiled surface. The blend does what a globe's shader does with its clouds: the texture gives
// the cover, the colour tints the deck at its full brightness; the scene's fog thins the cover.
@queue Transparent-100
@blend premultiplied
@zwrite off
@property texture _CloudsTex black
@property color _MainColor 1 1 1 1
@property vector _LightPos 0 0 1 1
@keywords ECLIPSE
@property vector _Occluder0 0 0 0 0 // spheres that may hide some of the Sun: see Surface/eclipse.glsl
@property vector _Occluder1 0 0 0 0
@property color _Umbra0 0 0 0 1
@property color _Umbra1 0 0 0 1
@property float _SunRadius 0.00465 // the Sun's angular radius, in radians

VARYING vec2 uv;
VARYING float facing;
VARYING float fog;
#ifdef ECLIPSE
VARYING vec3 place;
#endif
@include TileShader/texels.glsl

@vertex
void main() {
    uv = TILED(_CloudsTex, aUv);
    facing = dot(aNormal, _LightPos.xyz);
#ifdef ECLIPSE
    place = aPosition;
#endif
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
@include Surface/lighting.glsl
@include Surface/eclipse.glsl

void main() {
    float cover = texture(_CloudsTex, OnTexels(uv, textureSize(_CloudsTex, 0))).r * clamp(fog, 0.0, 1.0);
    vec3 deck = _MainColor.rgb / max(max(_MainColor.r, max(_MainColor.g, _MainColor.b)), 1e-4);
#ifdef ECLIPSE
    vec3 light = Shaded(Daylight(facing, facing), SunShade(normalize(place), _LightPos.xyz));
#else
    vec3 light = vec3(Daylight(facing, facing));
#endif
    fragColor = vec4(cover * deck * light, cover);
}
