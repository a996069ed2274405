#version 330
// Half of the glow's blur: a Gaussian (sigma 2.5 texels, 12 texels wide)
// down the picture the other half wrote, written at half its height, so the
// glow ends at an eighth of the screen's size. Each output pixel sits
// between two texels, so the kernel is even: six filtered reads, each taking
// two neighbouring texels at once. This half also sets the glow's strength.
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;

vec3 pair(vec2 d) { return texture(texture0, fragTexCoord + d).rgb + texture(texture0, fragTexCoord - d).rgb; }

void main() {
    vec2 d = vec2(0.0, 1.0 / float(textureSize(texture0, 0).y));
    vec3 s = pair(d * 0.9601) * 0.2943 + pair(d * 2.8820) * 0.1591 + pair(d * 4.8100) * 0.0465;
    finalColor = vec4(s * 2.0, 1.0) * colDiffuse * fragColor;
}
