#define CLOUDS
@property texture _CloudsTex black
@property color _CloudsCol 1 1 1 1
@include Surface/planet.glsl
