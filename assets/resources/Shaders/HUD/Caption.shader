// A body's name, drawn whole over the scene: the marker fades it out when a nearer disc covers it.
@include Text/Glyphs.shader
