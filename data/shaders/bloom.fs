#version 330
// First step of the glow: keeps only the bright parts of the picture while
// shrinking it. The game reads a half-size copy of the picture (each pixel
// the mean of two by two) through this into a target a quarter of the
// screen's size; the blur shaders then soften it there, where it is cheap.
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;

// Only what is already bright contributes, so dark floors stay dark.
vec3 bright(vec2 uv) {
    vec3 c = texture(texture0, uv).rgb;
    float lum = dot(c, vec3(0.299, 0.587, 0.114));
    return c * smoothstep(0.45, 0.9, lum);
}

void main() {
    // The four texels of the half-size copy under this pixel, read at their
    // centres: sixteen screen pixels, each two by two averaged before the
    // bright test, so a small bright sprite still glows.
    vec2 t = 0.5 / vec2(textureSize(texture0, 0));
    vec3 s = bright(fragTexCoord + vec2(-t.x, -t.y)) + bright(fragTexCoord + vec2(t.x, -t.y)) +
             bright(fragTexCoord + vec2(-t.x, t.y)) + bright(fragTexCoord + vec2(t.x, t.y));
    finalColor = vec4(s * 0.25, 1.0) * colDiffuse * fragColor;
}
