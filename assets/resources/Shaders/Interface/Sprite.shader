@include Interface/sprite.glsl

@fragment
void main() {
    fragColor = texture(_MainTex, uv) * tint;
}
