// A body's name: text that the bodies in front of it hide.
@include Text/Glyphs.shader
@ztest on
