#define TINTED
@include Surface/star.glsl
