@blend additive
@include Unlit/tinted.glsl
