// A sky box: the ground's colour below the horizon, the horizon's colour rising into the zenith's, and a glow around
// the light, as seen from the camera whatever its position.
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

VARYING vec3 direction;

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
    color += _GlowColor.rgb * _GlowColor.a * pow(max(dot(look, uLightDirection), 0.0), _GlowPower);
    fragColor = vec4(color, 1.0);
}
