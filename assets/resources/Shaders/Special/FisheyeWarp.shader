// A face of the fisheye, placed where its directions fall; what lies more than 90 degrees off the forward axis,
// beyond the circle of radius 0.5 about the origin, is left out.
@tag RenderType Opaque
@eyes
@property texture _MainTex white

VARYING vec2 uv;
VARYING vec2 place;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    place = aPosition.xy;
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    if (dot(place, place) > 0.25)
        discard;
    fragColor = texture(_MainTex, uv);
}
