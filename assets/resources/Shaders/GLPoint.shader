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
    // Beyond the far plane a point costs nothing more. A faint point goes there, and so does one whose sprite lies
    // wholly off the screen, with a pixel to spare, since a software driver would otherwise build its sprite anyway.
    vec4 place = ToClip(aPosition);
    vec2 reach = place.w * (1.0 + (gl_PointSize + 2.0) / uViewport.zw);
    bool unseen = tint.a < INVISIBLE || any(greaterThan(abs(place.xy), reach));
    gl_Position = unseen ? vec4(0.0, 0.0, 2.0, 1.0) : place;
}

@fragment
void main() {
    fragColor = texture(_MainTex, vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y)) * tint;
}
