// A plain rectangle: cheap where it is large.
@include Interface/sprite.glsl

@fragment
void main() {
    fragColor = tint;
}
