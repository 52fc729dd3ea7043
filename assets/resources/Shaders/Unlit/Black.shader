// Hides what is behind it, and leaves nothing in a mask: black, with no alpha.
@tag RenderType Opaque

@vertex
void main() {
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = vec4(0.0);
}
