#define DETAIL
#define TINTED
// The photographed map is darker than the grey one, and the granulation darkens it further.
#define GAIN 1.5
@property texture _DetailTex1 gray
@property texture _DetailTex2 gray
@include Surface/star.glsl
