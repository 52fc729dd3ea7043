// Blurs a picture on a copy a few times smaller. Pass 0 shrinks it, passes 1 and 2 (and the cheaper 3 and 4) are a
// Gaussian down and across, spread by _Parameter.x texels, and pass 5 averages four taps _TapOffset texels away.
// Passes 6 and 7 apply down and across a symmetric kernel of 23 taps, one texel apart, whose weights from the middle
// outwards are _Fold0 to _Fold2.
@blend off
@zwrite off
@ztest off
@cull off
@property texture _MainTex white
@property vector _Parameter 1 -1 0 0
@property float _TapOffset 0.5
@property vector _Fold0 1 0 0 0
@property vector _Fold1 0 0 0 0
@property vector _Fold2 0 0 0 0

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

vec4 Folded(vec2 axis) {
    vec4 weights[3] = vec4[3](_Fold0, _Fold1, _Fold2);
    vec4 sum = At(vec2(0.0)) * _Fold0.x;
    for (int i = 1; i < 12; ++i) {
        vec2 step = axis * float(i);
        sum += (At(step) + At(-step)) * weights[i / 4][i % 4];
    }
    return sum;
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
