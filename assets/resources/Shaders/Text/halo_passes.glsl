// The four passes of the halo, one for each diagonal; see Text/halo.glsl. They are the same code, so they share one
// program, and each finds its corner from the number of its pass.
@pass
@vertex
void main() { PlaceHaloAtPass(); }
@fragment
void main() { fragColor = HaloColor(); }
@pass
@vertex
void main() { PlaceHaloAtPass(); }
@fragment
void main() { fragColor = HaloColor(); }
@pass
@vertex
void main() { PlaceHaloAtPass(); }
@fragment
void main() { fragColor = HaloColor(); }
@pass
@vertex
void main() { PlaceHaloAtPass(); }
@fragment
void main() { fragColor = HaloColor(); }
