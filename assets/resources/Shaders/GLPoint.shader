// Point sprites that shrink, and then fade, with distance. A point's size is in aUv.x.
@queue Transparent
@blend additive
@zwrite off
@cull off
@property texture _MainTex white
@property vector _Sizing 1 32 1 0 // least and greatest pixels, pixels for size 1 at distance 1, pixels to fade below
@property float _MaxAlpha 1

flat VARYING vec4 tint;

@vertex
const float INVISIBLE = 1.0 / 255.0;

void main() {
    float away = max(length((uModelView * vec4(aPosition, 1.0)).xyz), 1e-18);
    float wanted = aUv.x * _Sizing.z / away;
    float fade = smoothstep(0.0, max(_Sizing.w, 1e-6), wanted);
    tint = vec4(aColor.rgb, aColor.a * _MaxAlpha * fade);
    gl_PointSize = max(clamp(wanted, _Sizing.x, _Sizing.y), 1.0);
    // Beyond the far plane a point costs nothing more.
    gl_Position = tint.a < INVISIBLE ? vec4(0.0, 0.0, 2.0, 1.0) : ToClip(aPosition);
}

@fragment
void main() {
    fragColor = texture(_MainTex, vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y)) * tint;
}
