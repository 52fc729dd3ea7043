// The light that the atmosphere gives a planet's ground seen from space, for a globe's shader with AIR on: the ground
// is dimmed and reddened by what the air takes away on the way in and out, which shows most at the terminator, and
// gets the blue that the air scatters towards the camera. The night side keeps its own lights. _AirStrength fades
// both.
@include Atmosphere/scattering.glsl
@property vector _Light 0 0 1 0
@property float _CameraHeight2 100
@property float _OuterRadius 1.03
@property float _OuterRadius2 1.0609
@property float _InnerRadius 1
@property vector _InvWaveLengthESun 0.3 0.5 0.8 0.1
@property vector _InvWaveLength4PI 0.2 0.3 0.6 0.1
@property float _Scale 33.3
@property float _ScaleDepth 0.25
@property float _ScaleOverScaleDepth 133.3
@property float _EngineOldScale 1
@property float _AirStrength 1

// For a vertex of the globe: what the air lets through of the ground's light, and what it adds.
void GroundAir(vec3 vertex, out vec3 transmitted, out vec3 inscatter) {
    vec3 camera = uObjectCamera * _EngineOldScale;
    vec3 position = vertex * _EngineOldScale;
    vec3 ray = position - camera;
    float far = length(ray);
    ray /= max(far, 1e-6);
    float near = NearIntersection(camera, ray, _CameraHeight2, _OuterRadius2);
    vec3 start = camera + ray * near;
    far -= near;

    vec3 up = position / max(length(position), 1e-6);
    float startDepth = exp((_InnerRadius - _OuterRadius) / _ScaleDepth);
    float cameraScale = OpticalScale(dot(-ray, up), _ScaleDepth);
    float sunHeight = dot(_Light.xyz, up);
    float lightScale = OpticalScale(sunHeight, _ScaleDepth);
    float cameraOffset = startDepth * cameraScale;
    float both = lightScale + cameraScale;
    float sampleLength = far / SAMPLES;
    vec3 sampleRay = ray * sampleLength;
    vec3 point = start + sampleRay * 0.5;
    vec3 light = vec3(0.0);
    vec3 attenuation = vec3(1.0);
    for (int i = 0; i < int(SAMPLES); ++i) {
        float depth = exp(_ScaleOverScaleDepth * (_InnerRadius - length(point)));
        float scatter = depth * both - cameraOffset;
        attenuation = exp(-clamp(scatter, 0.0, 80.0) * _InvWaveLength4PI.xyz);
        light += attenuation * (depth * sampleLength * _Scale);
        point += sampleRay;
    }
    // What the air takes away tints the ground more than it darkens it, since the eye adapts to the light that is left.
    // Beyond the terminator the ground shows its own lights, which the air does not dim.
    vec3 tint = attenuation / max(attenuation.r, 1e-3) * mix(1.0, attenuation.r, 0.5);
    transmitted = mix(vec3(1.0), tint, smoothstep(-0.12, 0.08, sunHeight) * _AirStrength);
    inscatter = light * _InvWaveLengthESun.xyz * _AirStrength;
}
