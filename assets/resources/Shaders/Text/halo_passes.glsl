// The four passes of the halo; see Text/halo.glsl.
@pass
@vertex
void main() { PlaceHalo(vec2(-1.0, -1.0)); }
@fragment
void main() { fragColor = HaloColor(); }
@pass
@vertex
void main() { PlaceHalo(vec2(1.0, -1.0)); }
@fragment
void main() { fragColor = HaloColor(); }
@pass
@vertex
void main() { PlaceHalo(vec2(-1.0, 1.0)); }
@fragment
void main() { fragColor = HaloColor(); }
@pass
@vertex
void main() { PlaceHalo(vec2(1.0, 1.0)); }
@fragment
void main() { fragColor = HaloColor(); }
