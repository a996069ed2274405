#version 330
// Soft glow: bright parts of the picture bleed light into their surroundings.
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;

void main() {
    vec2 texel = 1.0 / vec2(textureSize(texture0, 0));
    vec4 base = texture(texture0, fragTexCoord);
    vec3 glow = vec3(0.0);
    float total = 0.0;
    // A sparse 9x9 kernel keeps the cost at 25 taps while reaching 8 pixels.
    for (int y = -4; y <= 4; y += 2) {
        for (int x = -4; x <= 4; x += 2) {
            vec3 s = texture(texture0, fragTexCoord + vec2(x, y) * texel * 2.0).rgb;
            float w = 1.0 / (1.0 + float(x * x + y * y) * 0.15);
            // Only what is already bright contributes, so dark floors stay dark.
            float lum = dot(s, vec3(0.299, 0.587, 0.114));
            glow += s * smoothstep(0.45, 0.9, lum) * w;
            total += w;
        }
    }
    glow /= total;
    finalColor = vec4(base.rgb + glow * 1.4, base.a) * colDiffuse * fragColor;
}
