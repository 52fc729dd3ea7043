// The renderer's baked light map (white without one), at its second texture coordinates.
uniform sampler2D uLightmap;
uniform vec4 uLightmapScaleOffset;

vec2 LightmapUv(vec2 uv2) { return uv2 * uLightmapScaleOffset.xy + uLightmapScaleOffset.zw; }
vec3 BakedLight(vec2 lightmapUv) { return texture(uLightmap, lightmapUv).rgb; }
