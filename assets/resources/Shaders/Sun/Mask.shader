// What may glow, for the Sun's surface effect: a star's globe, brightest at the middle of its disc. The camera draws
// every other opaque thing black in its place, so that bodies in front of the star still hide it.
@tag RenderType Star

VARYING float facing;

@vertex
void main() {
    facing = dot(aNormal, normalize(uObjectCamera - aPosition));
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = vec4(vec3(0.75 + 0.25 * sqrt(max(facing, 0.0))), 1.0);
}
