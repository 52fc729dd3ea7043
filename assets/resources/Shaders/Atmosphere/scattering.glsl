// Shared by the sky and the ground: O'Neil, "Accurate atmospheric scattering", GPU Gems 2 (2005), with two samples.
// Positions are in the object's axes scaled to scene units, with the planet's centre at the origin.

const float SAMPLES = 2.0;

// The optical depth towards the edge of the atmosphere, for a ray at this cosine from the vertical: O'Neil's fit for a
// scale depth of 0.25.
float OpticalScale(float cosine, float scaleDepth) {
    float x = 1.0 - cosine;
    return scaleDepth * exp(-0.00287 + x * (0.459 + x * (3.83 + x * (-6.80 + x * 5.25))));
}

// Where the ray from the camera first enters the atmosphere: the camera itself when it is inside.
float NearIntersection(vec3 camera, vec3 ray, float cameraHeight2, float outerRadius2) {
    float b = 2.0 * dot(camera, ray);
    float c = cameraHeight2 - outerRadius2;
    float det = max(0.0, b * b - 4.0 * c);
    return max(0.0, 0.5 * (-b - sqrt(det)));
}
