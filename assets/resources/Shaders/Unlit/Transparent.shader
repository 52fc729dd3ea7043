@blend alpha
@include Unlit/tinted.glsl
