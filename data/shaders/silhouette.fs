#version 330
// The high-contrast outline: a picture's shape in one flat colour (the tint),
// at the picture's own transparency, so it can be laid around the figure.
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
out vec4 finalColor;

void main() {
    float a = texture(texture0, fragTexCoord).a;
    finalColor = vec4(fragColor.rgb, a * fragColor.a);
}
