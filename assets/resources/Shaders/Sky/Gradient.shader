// A sky box: the ground's colour below the horizon, the horizon's colour rising into the zenith's, and a glow around
// the light, as seen from the camera whatever its position. With a "_HorizonBand" above zero, the far hills of
// "_HorizonTex" stand on the horizon all round: its width is the compass from +Z through +X, its height the degrees
// from one under the horizon up to the band's, its alpha where a hill stands.
@queue Background
@zwrite off
@ztest off
@cull off
@property color _SkyColor 0.35 0.5 0.8 1
@property color _HorizonColor 0.8 0.85 0.9 1
@property color _GroundColor 0.35 0.33 0.3 1
// How quickly the horizon's colour gives way upwards, and the glow's strength and tightness.
@property float _Falloff 2.5
@property color _GlowColor 1 1 1 1
@property float _GlowPower 12
@property texture _HorizonTex clear
@property float _HorizonBand 0

VARYING vec3 direction;

// atan(y, x) within some 1e-5 radians, for a fraction of the built-in's work.
float Compass(float y, float x) {
    float ax = abs(x), ay = abs(y);
    float a = min(ax, ay) / max(max(ax, ay), 1e-6);
    float s = a * a;
    float r = ((-0.0464964749 * s + 0.15931422) * s - 0.327622764) * s * a + a;
    r = ay > ax ? 1.57079637 - r : r;
    r = x < 0.0 ? 3.14159274 - r : r;
    return y < 0.0 ? -r : r;
}

@vertex
void main() {
    direction = aPosition;
    vec4 clip = uProjection * vec4(mat3(uView) * aPosition, 1.0);
    gl_Position = clip.xyww;
}

@fragment
void main() {
    vec3 look = normalize(direction);
    float height = look.y;
    vec3 sky = mix(_HorizonColor.rgb, _SkyColor.rgb, pow(clamp(height, 0.0, 1.0), 1.0 / _Falloff));
    vec3 color = height >= 0.0 ? sky : mix(_HorizonColor.rgb, _GroundColor.rgb, clamp(-height * 8.0, 0.0, 1.0));
    if (_HorizonBand > 0.0) {
        // Within a few degrees of the horizon the height is the angle in radians, near enough.
        float up = (height * 57.29578 + 1.0) / (_HorizonBand + 1.0);
        if (up > 0.0 && up < 1.0) {
            // One level of detail: the compass wraps, and its seam would otherwise pick the coarsest.
            vec4 hills = textureLod(_HorizonTex, vec2(Compass(look.x, look.z) / 6.2831853 + 0.5, up), 0.0);
            color = mix(color, hills.rgb, hills.a);
        }
    }
    color += _GlowColor.rgb * _GlowColor.a * pow(max(dot(look, uLightDirection), 0.0), _GlowPower);
    fragColor = vec4(color, 1.0);
}
