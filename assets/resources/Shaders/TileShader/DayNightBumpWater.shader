// The ground of the tiled Earth.
#define TILES
#define BUMP
#define NIGHT
#define GLOSS
// The water mask rides in the relief tiles' alpha.
#define GLOSS_IN_RELIEF
// DAYLIT is on for a tile wholly in daylight, where the night lights add nothing; NIGHTSIDE for one wholly so far into
// the night that neither its relief nor its water catches any sunlight.
@keywords DAYLIT NIGHTSIDE
@property texture _BumpTex bump
@property texture _NightTex black
@property texture _WatermaskTex black
@include Surface/planet.glsl
