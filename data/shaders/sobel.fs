#version 330
// Draws the picture as glowing outlines: the Sobel gradient of its brightness.
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;

float lum(vec2 uv) {
    return dot(texture(texture0, uv).rgb, vec3(0.299, 0.587, 0.114));
}

void main() {
    vec2 t = 1.0 / vec2(textureSize(texture0, 0));
    float tl = lum(fragTexCoord + vec2(-t.x, -t.y));
    float tc = lum(fragTexCoord + vec2(0.0, -t.y));
    float tr = lum(fragTexCoord + vec2(t.x, -t.y));
    float ml = lum(fragTexCoord + vec2(-t.x, 0.0));
    float mr = lum(fragTexCoord + vec2(t.x, 0.0));
    float bl = lum(fragTexCoord + vec2(-t.x, t.y));
    float bc = lum(fragTexCoord + vec2(0.0, t.y));
    float br = lum(fragTexCoord + vec2(t.x, t.y));
    float gx = -tl - 2.0 * ml - bl + tr + 2.0 * mr + br;
    float gy = -tl - 2.0 * tc - tr + bl + 2.0 * bc + br;
    float edge = clamp(sqrt(gx * gx + gy * gy), 0.0, 1.0);
    vec3 tint = texture(texture0, fragTexCoord).rgb;
    finalColor = vec4(mix(vec3(edge), tint * edge * 1.5, 0.5), 1.0) * colDiffuse * fragColor;
}
