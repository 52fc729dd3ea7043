@include Surface/star.glsl
