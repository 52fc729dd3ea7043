#define DETAIL
@property texture _DetailTex1 gray
@property texture _DetailTex2 gray
@include Surface/star.glsl
