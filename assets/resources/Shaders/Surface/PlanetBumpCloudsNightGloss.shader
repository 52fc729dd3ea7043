#define BUMP
#define CLOUDS
#define NIGHT
#define GLOSS
@property texture _BumpTex bump
@property texture _CloudsTex black
@property color _CloudsCol 1 1 1 1
@property texture _NightTex black
@property texture _GlossTex black
@include Surface/planet.glsl
