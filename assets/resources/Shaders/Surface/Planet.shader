@include Surface/planet.glsl
