// A tile's outer texels lie on its edges, shared with its neighbours, so 0 to 1 across a tile's image runs from the
// centre of its first texel to the centre of its last; filtering then runs on smoothly from one tile into the next.
vec2 OnTexels(vec2 within, ivec2 size) {
    vec2 texels = vec2(size);
    return (within * (texels - 1.0) + 0.5) / texels;
}
