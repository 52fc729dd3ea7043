// The ground of a scene: Lit/Diffuse with the light worked out at the vertices. The ground's cells are much finer
// than the light's changes across them and a rock's faces are flat, so this draws the same picture with less work in
// each pixel, of which the ground covers most. No light map: a ground's shadows are in its vertex colours.
@tag RenderType Opaque
@eyes
@property texture _MainTex white
@property color _Color 1 1 1 1

VARYING vec2 uv;
VARYING vec3 tint;
VARYING float fog;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    vec3 normal = normalize(uNormalToWorld * aNormal);
    vec3 light = uAmbient + uLightColor * max(dot(normal, uLightDirection), 0.0);
    tint = aColor.rgb * _Color.rgb * light;
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = vec4(ApplyFog(texture(_MainTex, uv).rgb * tint, fog), 1.0);
}
