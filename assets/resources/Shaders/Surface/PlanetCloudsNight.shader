#define CLOUDS
#define NIGHT
@property texture _CloudsTex black
@property color _CloudsCol 1 1 1 1
@property texture _NightTex black
@include Surface/planet.glsl
