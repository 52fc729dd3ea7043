// Texture x material colour x vertex colour, on both sides and without writing depth, in the scene's fog (which an
// added colour fades into, as FOG_FADES says).
@queue Transparent
@tag RenderType Transparent
@eyes
@zwrite off
@cull off
@property texture _MainTex white
@property color _Color 1 1 1 1

VARYING vec2 uv;
VARYING vec4 tint;
VARYING float fog;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    tint = aColor * _Color;
    fog = FogVisibilityAt(aPosition);
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    vec4 color = texture(_MainTex, uv) * tint;
#ifdef FOG_FADES
    fragColor = vec4(color.rgb * fog, color.a);
#else
    fragColor = vec4(ApplyFog(color.rgb, fog), color.a);
#endif
}
