// The Moon as the movies show it: its relief, lit by the Moon's own photometry (see Surface/planet.glsl).
#define BUMP
#define LUNAR
@property texture _BumpTex bump
@include Surface/planet.glsl
