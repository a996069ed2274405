#version 330
// The glow's blur: a Gaussian (sigma 2.5 texels, 12 texels wide), run twice.
// Built as it is, it blurs across the quarter-size bright-pass picture and
// writes it at half its width; built with DOWN defined, it blurs down that
// and writes it at half its height, so the glow ends at an eighth of the
// screen's size, and sets the glow's strength. Each output pixel sits
// between two texels, so the kernel is even: six filtered reads, each taking
// two neighbouring texels at once.
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;

vec3 pair(vec2 d) { return texture(texture0, fragTexCoord + d).rgb + texture(texture0, fragTexCoord - d).rgb; }

void main() {
    vec2 t = 1.0 / vec2(textureSize(texture0, 0));
#ifdef DOWN
    vec2 d = vec2(0.0, t.y);
    float strength = 2.0;
#else
    vec2 d = vec2(t.x, 0.0);
    float strength = 1.0;
#endif
    // Texels 0.5 and 1.5 away, 2.5 and 3.5, 4.5 and 5.5, their Gaussian
    // weights summed and the read placed at their weighted mean.
    vec3 s = pair(d * 0.9601) * 0.2943 + pair(d * 2.8820) * 0.1591 + pair(d * 4.8100) * 0.0465;
    finalColor = vec4(s * strength, 1.0) * colDiffuse * fragColor;
}
