#define DETAIL
#define TINTED
// The photographed map is darker than the grey one of the other stars, and the granulation darkens it further: this
// brings the Sun to the brightness of a star of its kind.
#define GAIN 1.8
@property texture _DetailTex1 gray
@property texture _DetailTex2 gray
@include Surface/star.glsl
