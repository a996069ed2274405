#version 330
// Drains the colour from the picture.
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;

void main() {
    vec4 c = texture(texture0, fragTexCoord) * colDiffuse * fragColor;
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    // Opaque, as the picture drawn straight to the screen would be: the
    // target's alpha only records how translucent sprites were blended into it.
    finalColor = vec4(vec3(g), 1.0);
}
