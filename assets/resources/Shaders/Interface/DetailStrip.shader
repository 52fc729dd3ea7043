// The strip that darkens a picture above the text laid over it: the texture's fade, made solid as _Full goes to 1.
@include Interface/sprite.glsl
@property float _Full 0

@fragment
void main() {
    vec4 color = texture(_MainTex, uv);
    fragColor = vec4(color.rgb, mix(color.a, 1.0, clamp(_Full, 0.0, 1.0))) * tint;
}
