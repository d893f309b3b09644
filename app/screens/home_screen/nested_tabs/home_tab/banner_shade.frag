#version 440
// A banner card drawn from its picture with the stage's darkening laid over
// it in the same pass: black at `shade` over the card's rounded body, as the
// resting card's overlay lays it.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float shade;
    vec2 cardSize;
    float radius;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 card = texture(source, qt_TexCoord0);
    // How much of this pixel the rounded body covers, from its outline, with
    // the one-unit smoothed edge of a drawn rounded rectangle. Not from the
    // card's alpha: its edge is its brighter border, its inside the fainter
    // frame, and neither tells the other's share.
    vec2 halfSize = cardSize * 0.5;
    vec2 q = abs(qt_TexCoord0 * cardSize - halfSize) - halfSize + radius;
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float cover = clamp(0.5 - outside, 0.0, 1.0);
    float black = shade * cover;
    fragColor = vec4(card.rgb * (1.0 - black), black + card.a * (1.0 - black)) * qt_Opacity;
}
