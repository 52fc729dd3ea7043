#define BUMP
#define CLOUDS
@property texture _BumpTex bump
@property texture _CloudsTex black
@property color _CloudsCol 1 1 1 1
@include Surface/planet.glsl
