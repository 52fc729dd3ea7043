// A strip seen through the first UV, shaded by the fixed image at the second.
@include Interface/sprite.glsl

@fragment
void main() {
    fragColor = texture(_MainTex, uv) * texture(_MainTex, uv2) * tint;
}
