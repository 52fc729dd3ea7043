// A sunlit body. The including file defines any of BUMP, CLOUDS, NIGHT and GLOSS, and declares their textures.
@tag RenderType Opaque
@eyes
@property texture _MainTex gray
@property vector _LightPos 0 0 1 1 // the unit vector to the Sun, in object space

VARYING vec2 uv;
// The direction of the Sun: east, north and up.
VARYING vec3 sun;
#ifdef GLOSS
VARYING vec3 halfway;
#endif

@vertex
void main() {
    uv = aUv;
    mat3 ground = mat3(aTangent.xyz, cross(aNormal, aTangent.xyz) * aTangent.w, aNormal);
    sun = _LightPos.xyz * ground;
#ifdef GLOSS
    halfway = (_LightPos.xyz + normalize(uObjectCamera - aPosition)) * ground;
#endif
    gl_Position = ToClip(aPosition);
}

@fragment
@include Surface/lighting.glsl

void main() {
    vec3 color = texture(_MainTex, uv).rgb;
#ifdef BUMP
    color *= Daylight(sun.z, dot(texture(_BumpTex, uv).rgb * 2.0 - 1.0, sun));
#else
    color *= Daylight(sun.z, sun.z);
#endif
#ifdef GLOSS
    color += texture(_GlossTex, uv).r * Glint(sun.z, normalize(halfway).z);
#endif
#ifdef NIGHT
    color += texture(_NightTex, uv).rgb * Nightfall(sun.z);
#endif
#ifdef CLOUDS
    vec3 cover = texture(_CloudsTex, TILED(_CloudsTex, uv)).r * _CloudsCol.rgb;
    color = mix(color, vec3(Daylight(sun.z, sun.z)), cover);
#endif
    fragColor = vec4(color, 1.0);
}
