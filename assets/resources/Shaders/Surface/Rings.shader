// A planet's rings, with its shadow across them, in the scene's fog.
@queue Transparent-10
@blend alpha
@zwrite off
@cull off
@eyes
@property texture _MainTex white // the shadow
@property texture _SecondTex clear // colour and opacity along the radius
@property color _Color 1 1 1 1

VARYING vec2 shadowUv;
VARYING vec2 ringUv;
VARYING float fog;

@vertex
void main() {
    shadowUv = TILED(_MainTex, aUv);
    ringUv = aUv2;
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec4 color = texture(_SecondTex, ringUv) * vec4(texture(_MainTex, shadowUv).rgb, 1.0) * _Color;
    fragColor = vec4(ApplyFog(color.rgb, fog), color.a);
}
