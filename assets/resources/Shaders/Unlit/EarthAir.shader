// The air over the Earth's limb seen from a low orbit, drawn added to what lies behind it: the vertex colour times
// "_Color" is the air's daylight glow, its normal the way up at its place on the globe, and the second of its texture
// coordinates its height over the ground, in kilometres. The air glows where the Sun lights it: the sunlight that
// reaches it has grazed the air below, through the more air the lower it passed, which takes the blue out first, so
// that at dusk and dawn the limb on the Sun's side is a band of red below, orange and yellow, and blue above, and the
// limb away from the Sun is dark. A haze low in the air scatters the light forwards: the limb is brightest towards
// the Sun. Where the Sun is down a thin green line of the air's own glow, "_AirglowColor", lies along it some 95 km up.
@blend additive
@queue Transparent
@tag RenderType Transparent
@eyes
@zwrite off
@cull off
@property color _Color 1 1 1 1
@property color _AirglowColor 0.04 0.13 0.055 1

VARYING vec4 tint;
VARYING vec4 place;
VARYING vec3 up;

@vertex
void main() {
    tint = aColor * _Color;
    up = uNormalToWorld * aNormal;
    place = vec4((uModel * vec4(aPosition, 1.0)).xyz, aUv.y);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    float height = place.w;
    float sun = dot(normalize(up), uLightDirection);
    // The lowest point of the sunlight's path to here, over the ground, in kilometres: the air's own height where the
    // Sun is up; short of the ground, the Earth hides the Sun.
    float lowest = sun >= 0.0 ? height : (6371.0 + height) * sqrt(1.0 - sun * sun) - 6371.0;
    // Of the light that reaches it with the Sun 30 degrees up or higher, which its daylight glow is.
    float airMass = exp(-lowest / 8.0) / (max(sun, 0.0) + 0.025) - exp(-height / 8.0) / 0.525;
    vec3 sunlight = exp(-vec3(0.05, 0.11, 0.24) * max(airMass, 0.0)) * smoothstep(-3.0, 3.0, lowest);
    float towards = dot(normalize(place.xyz - uCameraPosition), uLightDirection);
    float forwards = pow(0.5 + 0.5 * towards, 6.0);
    vec3 air = tint.rgb * sunlight * (0.97 + 0.45 * forwards);
    vec3 haze = vec3(Luminance(tint.rgb)) * sunlight * exp(-height / 6.0) * 2.5 * forwards;
    float glowLine = exp(-pow((height - 95.0) / 4.0, 2.0)) * (1.0 - smoothstep(-0.2, 0.0, sun));
    fragColor = vec4(air + haze + _AirglowColor.rgb * glowLine, 1.0);
}
