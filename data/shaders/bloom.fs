#version 330
// First step of the glow: keeps only the bright parts of the picture while
// shrinking it. The game draws the scene through this into a target a quarter
// of the screen's size; the blur shaders then soften it there, where it is cheap.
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
    // Four filtered reads, one texel either side of the centre, average the
    // 4x4 block of screen pixels under this pixel.
    vec2 t = 1.0 / vec2(textureSize(texture0, 0));
    vec3 s = bright(fragTexCoord + vec2(-t.x, -t.y)) + bright(fragTexCoord + vec2(t.x, -t.y)) +
             bright(fragTexCoord + vec2(-t.x, t.y)) + bright(fragTexCoord + vec2(t.x, t.y));
    finalColor = vec4(s * 0.25, 1.0) * colDiffuse * fragColor;
}
