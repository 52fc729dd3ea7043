// Ruts pressed into dust, such as a rover's tracks on Mars: the texture's colour is how much of the ground's own light
// each place keeps (1 where the soil is pushed up and lit, less on the floor between and in the grousers' grooves),
// its alpha and the vertex colour's the mark's strength. Multiplies what the ground drew, so the ruts keep the
// ground's own colour and grain under them, a shade darker, and are never paler than the dust beside them; in the
// scene's fog they fade away with the ground.
@queue Geometry+100
@tag RenderType Transparent
@eyes
@blend multiply
@zwrite off
@offset -1 -1
@property texture _MainTex white
@property color _Color 1 1 1 1

VARYING vec2 uv;
VARYING float strength;
VARYING float fog;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    strength = aColor.a * _Color.a;
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec4 mark = texture(_MainTex, uv);
    vec3 kept = mix(vec3(1.0), mark.rgb * _Color.rgb, mark.a * strength);
    fragColor = vec4(mix(vec3(1.0), kept, fog), 1.0);
}
