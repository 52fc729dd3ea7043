// Blurs a picture on a copy a few times smaller. Pass 0 shrinks it, passes 1 and 2 (and the cheaper 3 and 4) are a
// Gaussian down and across, spread by _Parameter.x texels, and pass 5 averages four taps _TapOffset texels away.
// Passes 6 and 7 apply down and across a symmetric kernel of 23 texels. Past the middle texel, each two neighbours
// are read as one bilinear tap between them, placed by their weights: _FoldWeights holds the middle's weight and
// those of the six taps outwards, _FoldOffsets their distances in texels.
@blend off
@zwrite off
@ztest off
@cull off
@property texture _MainTex white
@property vector _Parameter 1 -1 0 0
@property float _TapOffset 0.5
@property vector _FoldWeights0 1 0 0 0
@property vector _FoldWeights1 0 0 0 0
@property vector _FoldOffsets0 0 1 2 3
@property vector _FoldOffsets1 4 5 6 0

VARYING vec2 uv;

@vertex
void main() {
    uv = TILED(_MainTex, aUv);
    gl_Position = ToClip(aPosition);
}

@fragment
vec4 At(vec2 texels) {
    return texture(_MainTex, uv + texels * _MainTex_Texel.xy);
}

// Weights of a Gaussian with a standard deviation of about 1.5 taps; they sum to 1.
const float WEIGHTS[4] = float[4](0.2834, 0.2130, 0.1093, 0.0360);

vec4 Gauss(vec2 axis) {
    vec4 sum = At(vec2(0.0)) * WEIGHTS[0];
    for (int i = 1; i < 4; ++i) {
        vec2 step = axis * (float(i) * _Parameter.x);
        sum += (At(step) + At(-step)) * WEIGHTS[i];
    }
    return sum;
}

// Three taps at 0 and 1.2 spreads stand in for five.
vec4 QuickGauss(vec2 axis) {
    vec2 step = axis * (1.3846 * _Parameter.x);
    return At(vec2(0.0)) * 0.2270 + (At(step) + At(-step)) * 0.3162 + (At(2.2 * step) + At(-2.2 * step)) * 0.0703;
}

vec4 FoldedTap(vec2 axis, float offset, float weight) {
    vec2 step = axis * offset;
    return (At(step) + At(-step)) * weight;
}

vec4 Folded(vec2 axis) {
    return At(vec2(0.0)) * _FoldWeights0.x + FoldedTap(axis, _FoldOffsets0.y, _FoldWeights0.y) +
           FoldedTap(axis, _FoldOffsets0.z, _FoldWeights0.z) + FoldedTap(axis, _FoldOffsets0.w, _FoldWeights0.w) +
           FoldedTap(axis, _FoldOffsets1.x, _FoldWeights1.x) + FoldedTap(axis, _FoldOffsets1.y, _FoldWeights1.y) +
           FoldedTap(axis, _FoldOffsets1.z, _FoldWeights1.z);
}

@pass
@fragment
// The four taps between the texels of a 4 x 4 block, each a bilinear mean of four.
void main() {
    fragColor = 0.25 * (At(vec2(-1.0, -1.0)) + At(vec2(1.0, -1.0)) + At(vec2(-1.0, 1.0)) + At(vec2(1.0, 1.0)));
}

@pass
@fragment
void main() {
    fragColor = Gauss(vec2(0.0, 1.0));
}

@pass
@fragment
void main() {
    fragColor = Gauss(vec2(1.0, 0.0));
}

@pass
@fragment
void main() {
    fragColor = QuickGauss(vec2(0.0, 1.0));
}

@pass
@fragment
void main() {
    fragColor = QuickGauss(vec2(1.0, 0.0));
}

@pass
@fragment
void main() {
    float o = _TapOffset;
    fragColor = 0.25 * (At(vec2(-o, -o)) + At(vec2(-o, o)) + At(vec2(o, o)) + At(vec2(o, -o)));
}

@pass
@fragment
void main() {
    fragColor = Folded(vec2(0.0, 1.0));
}

@pass
@fragment
void main() {
    fragColor = Folded(vec2(1.0, 0.0));
}
