// A flat colour, alpha-blended: the frames behind pictures.
@queue Transparent
@blend alpha
@zwrite off
@cull off
@property color _Color 1 1 1 1

@vertex
void main() {
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = _Color;
}
