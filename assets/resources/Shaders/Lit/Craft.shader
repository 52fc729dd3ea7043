// The matt finishes of a spacecraft: Lit/Diffuse, save where the texture's alpha is below 1, which marks solar cells
// under their cover glass. By that much their colour turns with the angle they are seen at, as the station's wings do
// in the photographs: coppery gold seen face on, a dark gold-brown seen at a slant, its cells' grid and the panels'
// frames still showing, as "_SlantColor" darkens the texture rather than taking its place, and where the glass mirrors
// the Sun a bright sheen of "_SheenColor" over them in a broad soft glow, or at a slant a little of the Earth's light
// below. "_FillColor" is a faint light from below, such as the sunlight that a craft's own sunlit bus and booms
// scatter onto the back of its dish: full on a face that looks straight down, none on one that looks up.
// "_EarthColor" is the sunlit Earth's light on a craft in orbit, a broad soft light from the nadir (the Earth fills
// nearly all the sky below): full on a face that looks down, more than half of it on a side, none on one that looks
// up.
// "_GlowColor" is a planet's light, from "_GlowDirection" (the world's way to it): full on a face that looks at it,
// a quarter of it on a side, none on one turned away, wrapped softly round so that the creases of a blanket turned
// from the planet do not catch it in bright lines. "_Exposure" is the camera's longer exposure far from the Sun: it
// brightens the diffuse light of the deepest shade by up to 1 + "_Exposure" times, and leaves what the Sun lights as
// it is. "_MinWidth", for wires, is the least width in pixels that a thin part is drawn at, however far it is; such a
// wire is shaded as its side towards the camera.
// "_SkyColor" is the bright sky that bare metal under a thin film of dust mirrors, by the texture's same share: a
// satin sheen on the faces that look up, brighter at a slant, as a metal's reflection is; none where it is 0.
@tag RenderType Opaque
@eyes
@include Lit/baked.glsl
@property texture _MainTex white
@property color _Color 1 1 1 1
@property color _SlantColor 0.32 0.29 0.27 1
@property color _FillColor 0 0 0 1
@property color _EarthColor 0 0 0 1
@property color _GlowColor 0 0 0 1
@property vector _GlowDirection 0 1 0 0
@property float _Exposure 0
@property float _MinWidth 0
@property color _SheenColor 0.85 0.82 0.78 1
@property color _SkyColor 0 0 0 1

// Few values pass from the vertices to the pixels, four at a time: a software driver works them out for every
// triangle.
VARYING vec4 uvs;
VARYING vec4 normalFog;
VARYING vec3 worldPosition;
VARYING vec3 tint;

@vertex
void main() {
    uvs = vec4(TILED(_MainTex, aUv), LightmapUv(aUv2));
    normalFog = vec4(uNormalToWorld * aNormal, FogVisibilityAt(aPosition));
    worldPosition = (uModel * vec4(aPosition, 1.0)).xyz;
    tint = aColor.rgb * _Color.rgb;
    gl_Position = ToClip(aPosition);
    if (_MinWidth > 0.0) {
        // A wire's sides move out across the screen by half the least width, so that from afar it stays a whole line.
        vec2 across = (uModelViewProjection * vec4(aNormal, 0.0)).xy;
        float reach = length(across);
        if (reach > 1e-6)
            gl_Position.xy += across / reach * _MinWidth / uViewport.zw * gl_Position.w;
    }
}

@fragment
// How much the longer exposure brightens what a light of this much reaches: the deepest shade 1 + "_Exposure" times,
// by less the more light there is, and sunlit faces not at all, so that the Sun's side keeps its tones and the dark
// finishes stay darker than the light ones in the shade too.
// A planet's broad light on a face that looks `facing` of the way towards it (the cosine).
float Wrapped(float facing) {
    float lit = clamp(0.5 + 0.5 * facing, 0.0, 1.0);
    return lit * lit;
}

float Exposure(vec3 light) {
    float shade = 1.0 - clamp(dot(light, vec3(0.3, 0.59, 0.11)) / 0.7, 0.0, 1.0);
    return 1.0 + _Exposure * shade * shade * shade;
}

void main() {
    vec3 n = normalize(normalFog.xyz);
    // A wire drawn wider than it is shades as the side that it turns to the camera, one tone across its girth: its
    // own light or shade would narrow to a sliver of a pixel down one edge, lit in dashes where it crosses a pixel's
    // middle.
    if (_MinWidth > 0.0)
        n = normalize(n * 0.5 + normalize(uCameraPosition - worldPosition));
    vec4 texel = texture(_MainTex, uvs.xy);
    vec3 albedo = texel.rgb;
    float cells = 1.0 - texel.a;
    vec3 sheen = vec3(0.0);
    if (cells > 0.0) {
        vec3 toEye = normalize(uCameraPosition - worldPosition);
        float slant = 1.0 - abs(dot(n, toEye));
        vec3 mirrored = reflect(-toEye, n);
        float dark = smoothstep(0.2, 0.75, slant) * cells;
        albedo *= mix(vec3(1.0), _SlantColor.rgb, dark);
        // The glass mirrors the Sun in a bright sheen, in a broad soft glow round it where the glass's own ripple
        // spreads it, and, at a slant, a little of the sunlit Earth below.
        float mirror = max(dot(mirrored, uLightDirection), 0.0);
        sheen = cells * (_SheenColor.rgb * uLightColor * (pow(mirror, 40.0) + 0.3 * pow(mirror, 6.0)) +
                         (_FillColor.rgb * 0.6 + _EarthColor.rgb * 0.45) * smoothstep(0.3, 0.9, slant) *
                             max(-mirrored.y, 0.0) +
                         _SkyColor.rgb * (0.35 + 0.65 * slant * slant) * smoothstep(-0.1, 0.5, mirrored.y));
    }
    vec3 light = uAmbient + uLightColor * max(dot(n, uLightDirection), 0.0) +
                 _FillColor.rgb * max(0.5 - 0.5 * n.y, 0.0) + _EarthColor.rgb * pow(max(0.5 - 0.5 * n.y, 0.0), 0.5) +
                 _GlowColor.rgb * Wrapped(dot(n, _GlowDirection.xyz));
    vec3 lit = light * BakedLight(uvs.zw);
    vec3 color = albedo * tint * lit * Exposure(lit) + sheen * BakedLight(uvs.zw);
    fragColor = vec4(ApplyFog(color, normalFog.w), 1.0);
}
