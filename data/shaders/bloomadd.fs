#version 330
// The last pass when the glow and grey scale are both on: the picture with
// its glow laid over it by screen blending, 1 - (1 - picture) x (1 - glow),
// which lights the surroundings of bright things without pushing the bright
// things themselves to white, then grey scale, all in one pass. The game
// builds it with GREY defined; without, it is the glow alone.
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;  // the picture
uniform sampler2D glowTex;   // the blurred glow at a quarter of the size, held the same way up
uniform vec4 colDiffuse;
out vec4 finalColor;

void main() {
    vec4 c = texture(texture0, fragTexCoord);
    vec3 g = texture(glowTex, fragTexCoord).rgb;
    vec3 rgb = 1.0 - (1.0 - c.rgb) * (1.0 - g);
#ifdef GREY
    rgb = vec3(dot(rgb, vec3(0.299, 0.587, 0.114)));
#endif
    // Opaque: the target's alpha only records how translucent sprites were
    // blended into it, and passing it on would darken them against the black
    // screen below.
    finalColor = vec4(rgb, 1.0) * colDiffuse * fragColor;
}
