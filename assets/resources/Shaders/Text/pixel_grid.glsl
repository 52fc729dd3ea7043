// Keeps flat pictures sharp by putting them on the pixel grid.
@vertex
// Whether the object is upright under an orthographic camera; anything else cannot line up with the pixels.
bool FacesPixelGrid() {
    return uProjection[3][3] == 1.0 && abs(uModelView[0][1]) < 1e-5;
}

// The step in clip space to the nearest corner of a pixel. The bias makes all halves round the same way.
vec2 StepToPixelCorner(vec4 clip) {
    vec2 pixel = (clip.xy * 0.5 + 0.5) * uViewport.zw;
    return FacesPixelGrid() ? (floor(pixel + 0.51) - pixel) / uViewport.zw * 2.0 : vec2(0.0);
}
@common
