#version 440
// Keeps only the part of the source inside a rounded body, with a soft edge.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;          // logical pixels
    float cornerRadius;
    float devicePixelRatio;
};

layout(binding = 1) uniform sampler2D source;

float roundedBox(vec2 p, vec2 b, float r)
{
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main()
{
    vec2 halfSize = size * 0.5;
    float r = min(cornerRadius, min(halfSize.x, halfSize.y));
    float d = roundedBox(qt_TexCoord0 * size - halfSize, halfSize, r);
    float coverage = clamp(0.5 - d * devicePixelRatio, 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * coverage * qt_Opacity;
}
