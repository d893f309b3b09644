#version 440
// Lays three soft shadows of the content's shape, in the halo colour, under
// the content itself: the legibility halo of text and icons on clear glass.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 texel;       // one logical pixel in texture coordinates
    vec4 haloColor;   // straight colour, alpha 1
    vec3 opacities;   // of the three shadows
    vec3 radii;       // their blur radii, logical pixels
};

layout(binding = 1) uniform sampler2D source;

float spread(float radius)
{
    // Sixteen taps on two rings approximate a blur of this radius.
    const int taps = 8;
    float total = texture(source, qt_TexCoord0).a;
    float weight = 1.0;
    for (int ring = 1; ring <= 2; ++ring) {
        float reach = radius * float(ring) * 0.5;
        float w = ring == 1 ? 0.8 : 0.4;
        for (int i = 0; i < taps; ++i) {
            float a = 6.2831853 * (float(i) + 0.5 * float(ring)) / float(taps);
            vec2 offset = vec2(cos(a), sin(a)) * reach * texel;
            total += w * texture(source, qt_TexCoord0 + offset).a;
            weight += w;
        }
    }
    return total / weight;
}

void main()
{
    vec4 content = texture(source, qt_TexCoord0);
    float glow = 0.0;
    glow = max(glow, spread(radii.x) * opacities.x);
    glow = max(glow, spread(radii.y) * opacities.y);
    glow = max(glow, spread(radii.z) * opacities.z);
    vec4 under = vec4(haloColor.rgb, 1.0) * clamp(glow, 0.0, 1.0);
    fragColor = (content + under * (1.0 - content.a)) * qt_Opacity;
}
