// The cheap glow around a star: its texture tinted by _Color, added to the picture. _Color's alpha fades it.
@blend additive
@include Unlit/tinted.glsl
