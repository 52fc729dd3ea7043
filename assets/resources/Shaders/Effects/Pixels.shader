// A picture of the viewport's size, texel for pixel, alpha included: a copy that a software driver spreads over its
// drawing threads, where a copy of one framebuffer into another takes the thread that draws.
@blend off
@zwrite off
@ztest off
@cull off
@property texture _MainTex white

@vertex
void main() {
    gl_Position = ToClip(aPosition);
}

@fragment
void main() {
    fragColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy - uViewport.xy), 0);
}
