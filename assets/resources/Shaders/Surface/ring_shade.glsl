// The shadow that a planet's rings cast on its globe. A point of the globe is followed towards the Sun to the rings'
// plane, the globe's equator; where it crosses the rings, they let through what their opacity leaves. `point` is in the
// globe's object space, on its mesh, and `toSun` the unit vector to the Sun in the same axes, unsquashed.
// _RingsSpan: x and y the rings' inner and outer radii, in the globe's equatorial radii, which _RingsTex spans from
// left to right; z how much the mesh is squashed from pole to pole, 1 for a round globe.

float RingsLet(vec3 point, vec3 toSun) {
    vec3 place = point * vec3(1.0, _RingsSpan.z, 1.0);
    // Only towards the Sun: from the summer half the rings lie behind, away from it.
    if (place.y * toSun.y >= 0.0)
        return 1.0;
    vec2 crossing = place.xz - toSun.xz * (place.y / toSun.y);
    float across = (length(crossing) - _RingsSpan.x) / (_RingsSpan.y - _RingsSpan.x);
    if (across <= 0.0 || across >= 1.0)
        return 1.0;
    // The same mip for every pixel, as the crossing jumps where the rings' gaps meet the terminator.
    return 1.0 - 0.9 * textureLod(_RingsTex, vec2(across, 0.5), 0.0).a;
}
