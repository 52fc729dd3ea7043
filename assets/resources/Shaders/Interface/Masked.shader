// _AdditionalTex over the whole control, cut to the shape of _MainTex.
@include Interface/sprite.glsl
@property texture _AdditionalTex white

@fragment
void main() {
    fragColor = texture(_AdditionalTex, uv2) * texture(_MainTex, uv) * tint;
}
