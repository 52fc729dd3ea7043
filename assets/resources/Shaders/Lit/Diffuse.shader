// A matt surface under the object's light and the ambient light.
@tag RenderType Opaque
@eyes
@property texture _MainTex white
@property color _Color 1 1 1 1

VARYING vec2 uv;
VARYING vec3 normal;
VARYING vec3 tint;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    normal = uNormalToWorld * aNormal;
    tint = aColor.rgb * _Color.rgb;
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec3 light = uAmbient + uLightColor * max(dot(normalize(normal), uLightDirection), 0.0);
    fragColor = vec4(texture(_MainTex, uv).rgb * tint * light, 1.0);
}
