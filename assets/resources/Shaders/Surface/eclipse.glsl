// Eclipses: how much sunlight reaches a point of a globe past up to two spheres that may hide some of the Sun. The
// spheres' centres are in object space, in the globe's radii, with their radii in w; a radius of 0 hides nothing.
// _Umbra0 and _Umbra1 are what is left of the light where a sphere hides the whole Sun, gamma-encoded.

// The share of the Sun's disc, of angular radius `sun`, that a disc of angular radius `occluder` hides with their
// centres `apart`: the area of the lens where they overlap, over the Sun's.
float SunDiscHidden(float sun, float occluder, float apart) {
    if (apart >= sun + occluder)
        return 0.0;
    if (apart <= abs(sun - occluder))
        return occluder >= sun ? 1.0 : occluder * occluder / (sun * sun);
    float sun2 = sun * sun, occluder2 = occluder * occluder, apart2 = apart * apart;
    float sunAngle = acos(clamp((apart2 + sun2 - occluder2) / (2.0 * apart * sun), -1.0, 1.0));
    float occluderAngle = acos(clamp((apart2 + occluder2 - sun2) / (2.0 * apart * occluder), -1.0, 1.0));
    float kite = sqrt(max((-apart + sun + occluder) * (apart + sun - occluder) * (apart - sun + occluder) *
                              (apart + sun + occluder),
                          0.0));
    return clamp((sun2 * sunAngle + occluder2 * occluderAngle - 0.5 * kite) / (3.14159265 * sun2), 0.0, 1.0);
}

// What one sphere leaves of the light at `point`. Deep in an umbra that a body's air lights, the light is dimmer
// than at its edge.
vec3 ShadeBy(vec4 sphere, vec3 umbra, vec3 point, vec3 toSun) {
    vec3 toSphere = sphere.xyz - point;
    float distance = length(toSphere);
    float along = dot(toSphere, toSun);
    // The angle from the Sun's centre to the sphere's, well resolved however small.
    float apart = atan(length(cross(toSphere, toSun)), along);
    float occluder = asin(min(sphere.w / distance, 1.0));
    float hidden = SunDiscHidden(_SunRadius, occluder, apart);
    float depth = clamp((occluder - _SunRadius - apart) / max(occluder - _SunRadius, 1e-6), 0.0, 1.0);
    return mix(umbra * mix(1.5, 0.75, depth), vec3(1.0), sqrt(1.0 - hidden));
}

// vec3(1.0) in full sunlight.
vec3 SunShade(vec3 point, vec3 toSun) {
    vec3 shade = vec3(1.0);
    if (_Occluder0.w > 0.0)
        shade *= ShadeBy(_Occluder0, _Umbra0.rgb, point, toSun);
    if (_Occluder1.w > 0.0)
        shade *= ShadeBy(_Occluder1, _Umbra1.rgb, point, toSun);
    return shade;
}
