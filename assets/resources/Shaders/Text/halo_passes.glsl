// The four passes of the halo, one for each diagonal, and the letters' own; see Text/halo.glsl. They are the same
// code, so they share one program, and each finds its part from the number of its pass.
@pass 5
@vertex
void main() { PlaceAtPass(); }
@fragment
void main() { fragColor = ColorAtPass(); }
