// A solar prominence: its sprite tinted by _Color and added to the picture, hidden where it is below the surface.
// It is warmed towards the red of glowing hydrogen and brightened, since it is added over the star's own glow. It
// shows only off the star's disc, where a flat sprite in front of the bright surface would look like a stain.
// _StarSphere is the star's centre and radius in the world.
@blend additive
@eyes
@zwrite off
@cull off
@queue Transparent
@property texture _MainTex white
@property color _Color 1 1 1 1
@property vector _StarSphere 0 0 0 0

VARYING vec2 uv;
VARYING vec4 tint;
VARYING vec3 world;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    tint = aColor * _Color;
    world = (uModel * vec4(aPosition, 1.0)).xyz;
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec3 ray = normalize(world - uCameraPosition);
    vec3 toStar = _StarSphere.xyz - uCameraPosition;
    float miss = length(toStar - ray * dot(toStar, ray));
    float offDisc = smoothstep(0.97, 1.03, miss / max(_StarSphere.w, 1e-6));
    vec4 color = texture(_MainTex, uv) * tint * vec4(1.0, 1.0, 1.0, offDisc);
    fragColor = vec4(min(color.rgb * vec3(1.6, 0.75, 0.5), vec3(1.0)), color.a);
}
