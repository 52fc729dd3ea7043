// _Color over what is there, by its alpha.
@queue Overlay
@blend alpha
@zwrite off
@ztest off
@cull off
@property color _Color 0 0 0 0

@vertex
void main() {
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = _Color;
}
