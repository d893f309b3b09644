#version 440
// A banner card drawn from its picture with the stage's darkening laid over
// it in the same pass: black at `shade` over the card's rounded body, whose
// thinnest part is its frame of alpha `frameAlpha`.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float shade;
    float frameAlpha;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 card = texture(source, qt_TexCoord0);
    // How much of this pixel the body covers (less on its smoothed edge).
    float cover = clamp(card.a / max(frameAlpha, 0.001), 0.0, 1.0);
    float black = shade * cover;
    fragColor = vec4(card.rgb * (1.0 - black), black + card.a * (1.0 - black)) * qt_Opacity;
}
