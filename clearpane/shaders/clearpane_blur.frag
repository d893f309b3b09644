#version 440
// One direction of a separable Gaussian blur with clamped edges.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float sigma;      // physical pixels
    vec2 texelStep;   // one texel along the blur direction, in texture coordinates
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    if (sigma <= 0.0) {
        fragColor = texture(source, qt_TexCoord0) * qt_Opacity;
        return;
    }
    // A fixed tap count keeps the loop legal for every shading language;
    // the taps spread out over three sigma.
    const int taps = 12;
    float spacing = max(1.0, 3.0 * sigma / float(taps));
    vec4 sum = texture(source, qt_TexCoord0);
    float total = 1.0;
    for (int i = 1; i <= taps; ++i) {
        float x = float(i) * spacing;
        float w = exp(-0.5 * (x * x) / (sigma * sigma));
        vec2 offset = texelStep * x;
        sum += w * texture(source, clamp(qt_TexCoord0 + offset, vec2(0.0), vec2(1.0)));
        sum += w * texture(source, clamp(qt_TexCoord0 - offset, vec2(0.0), vec2(1.0)));
        total += 2.0 * w;
    }
    fragColor = sum / total * qt_Opacity;
}
