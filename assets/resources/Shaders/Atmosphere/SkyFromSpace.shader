// The sky of a planet seen from space, on a shell a little larger than the planet: the far half of the shell is drawn
// over the picture, so the planet hides the sky behind it and a blue rim shows round its limb. The rim in turn hides
// what lies beyond it, the stars above all, as much as the air dims them and its glow outshines them.
@queue Transparent-10
@blend cover
@zwrite off
@cull front
@include Atmosphere/scattering.glsl
@property vector _Light 0 0 1 0
@property vector _cInvWaveLength 1 1 1 0.5
@property float _fCameraHeight2 100
@property float _fOuterRadius 1.03
@property float _fOuterRadius2 1.0609
@property float _fInnerRadius 1
@property float _fKrESun 0.0375
@property float _fKmESun 0.0225
@property float _fKr4PI 0.0314
@property float _fKm4PI 0.0188
@property float _fScale 33.3
@property float _fScaleDepth 0.25
@property float _fScaleOverScaleDepth 133.3
@property vector _XX 0.05 1.9 -1.9 0
@property float _EngineOldScale 1.03
@property float _Exposure 1.2

// The scattering is worked out for each pixel, since across the rim it changes faster than any mesh could follow. The
// shell's outline is found the same way: the mesh is pushed out until its flat faces lie outside the sphere, and each
// pixel meets the sphere itself, so that the outer edge is round however close the camera is.
VARYING vec3 position;
VARYING vec3 camera;
// The scene's fog hides the glow.
VARYING float fog;

// The shell's mesh has its corners on the unit sphere and the planes of its faces at least 0.98754 from the middle:
// pushed out this far, the faces just clear the sphere. Every pixel beyond the sphere's outline costs the whole
// scattering sum, so the margin is kept small.
const float ENCLOSE = 1.013;

@vertex
void main() {
    camera = uObjectCamera * _EngineOldScale;
    position = aPosition * (_EngineOldScale * ENCLOSE);
    fog = clamp(FogVisibilityAt(aPosition * ENCLOSE), 0.0, 1.0);
    gl_Position = ToClip(aPosition * ENCLOSE);
}

@fragment
void main() {
    vec3 ray = normalize(position - camera);
    // Where the line of sight enters and leaves the outer sphere. A line that misses it sees no sky: its path through
    // the air is empty, so it adds exactly nothing, which under this blend is the same as a discard and costs a
    // software driver far less.
    float b = dot(camera, ray);
    float det = b * b - (dot(camera, camera) - _fOuterRadius2);
    float root = sqrt(max(det, 0.0));
    float near = max(0.0, -b - root);
    float far = det > 0.0 ? max(-b + root - near, 0.0) : 0.0;
    vec3 start = camera + ray * near;

    float startAngle = dot(ray, start) / _fOuterRadius;
    float startOffset = exp(-1.0 / _fScaleDepth) * OpticalScale(startAngle, _fScaleDepth);
    float sampleLength = far / SAMPLES;
    vec3 sampleRay = ray * sampleLength;
    vec3 point = start + sampleRay * 0.5;
    vec3 light = vec3(0.0);
    // The air along the line of sight, in the units of the scattering constants.
    float air = 0.0;
    for (int i = 0; i < int(SAMPLES); ++i) {
        // A ray that passes below the ground is hidden by the planet; the air there counts as at the ground.
        float height = max(length(point), _fInnerRadius);
        float depth = exp(_fScaleOverScaleDepth * (_fInnerRadius - height));
        float lightAngle = dot(_Light.xyz, point) / height;
        float cameraAngle = dot(ray, point) / height;
        float scatter = startOffset + depth * (OpticalScale(lightAngle, _fScaleDepth) -
                                               OpticalScale(cameraAngle, _fScaleDepth));
        vec3 attenuation = exp(-clamp(scatter, 0.0, 80.0) * (_cInvWaveLength.xyz * _fKr4PI + _fKm4PI));
        light += attenuation * (depth * sampleLength * _fScale);
        air += depth * sampleLength * _fScale;
        point += sampleRay;
    }
    vec3 rayleigh = light * _cInvWaveLength.xyz * _fKrESun;
    vec3 mie = light * _fKmESun;

    float cosine = dot(_Light.xyz, -ray);
    float rayleighPhase = 0.75 * (1.0 + cosine * cosine);
    float miePhase = _XX.x * (1.0 + cosine * cosine) / pow(max(_XX.y - _XX.z * cosine, 1e-4), 1.5);
    vec3 color = rayleighPhase * rayleigh + miePhase * mie;
    // Exposure keeps the bright rim from clipping to white.
    vec3 glow = 1.0 - exp(-_Exposure * color);
    // A star seen through the air is dimmed by it, and one behind a glow a quarter as bright as white is lost in it,
    // as the stars are in a daytime sky. A line that misses the shell has no air and hides nothing.
    vec3 through = exp(-air * (_cInvWaveLength.xyz * _fKr4PI + _fKm4PI));
    float hidden = max(1.0 - dot(through, vec3(1.0 / 3.0)), min(1.0, 4.0 * max(glow.r, max(glow.g, glow.b))));
    fragColor = vec4(glow * fog, hidden * fog);
}
