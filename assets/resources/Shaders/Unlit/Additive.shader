@blend additive
#define FOG_FADES
@include Unlit/tinted.glsl
