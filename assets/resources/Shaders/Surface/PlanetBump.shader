@keywords TILES
#define BUMP
@property texture _BumpTex bump
@include Surface/planet.glsl
