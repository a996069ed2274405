#version 330
// Half of the glow's blur: a Gaussian (sigma 2.5 texels, 13 texels wide)
// down the small bright-pass picture, in seven filtered reads that each
// take two neighbouring texels at once. The other half runs across; this
// half also sets the glow's strength.
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;

vec3 pair(vec2 d) { return texture(texture0, fragTexCoord + d).rgb + texture(texture0, fragTexCoord - d).rgb; }

void main() {
    vec2 t = 1.0 / vec2(textureSize(texture0, 0));
    vec2 d = vec2(0.0, t.y);
    vec3 s = texture(texture0, fragTexCoord).rgb * 0.1610 + pair(d * 1.4403) * 0.2655 + pair(d * 3.3635) * 0.1231 +
             pair(d * 5.2932) * 0.0308;
    finalColor = vec4(s * 2.0, 1.0) * colDiffuse * fragColor;
}
