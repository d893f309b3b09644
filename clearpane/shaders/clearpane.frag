#version 440
// The glass program: bends, magnifies, fringes, saturates, tints and glazes
// the backdrop inside a rounded body, and lights it with a sheen and a rim
// like the painted fallback. Lengths are logical pixels; the texture covers
// the body plus `padding` on every side.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float devicePixelRatio;
    float bodyWidth;
    float bodyHeight;
    float padding;
    float cornerRadius;
    float thickness;
    float refraction;
    float chromaticAberration;
    float lightAngle;
    float lightIntensity;
    float saturation;
    vec4 tint;
    float glaze;
    float magnification;
    vec2 origin;
};

layout(binding = 1) uniform sampler2D source;

// Signed distance to a rounded rectangle centred at 0 with halfSize size b.
float roundedBox(vec2 p, vec2 b, float r)
{
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

vec2 boxNormal(vec2 p, vec2 b, float r)
{
    const float e = 0.5;
    float dx = roundedBox(p + vec2(e, 0.0), b, r) - roundedBox(p - vec2(e, 0.0), b, r);
    float dy = roundedBox(p + vec2(0.0, e), b, r) - roundedBox(p - vec2(0.0, e), b, r);
    vec2 n = vec2(dx, dy);
    float len = length(n);
    return len > 0.0001 ? n / len : vec2(0.0);
}

vec4 sampleAt(vec2 logical, vec2 boxSize)
{
    return texture(source, clamp(logical / boxSize, vec2(0.0), vec2(1.0)));
}

void main()
{
    vec2 boxSize = vec2(bodyWidth, bodyHeight) + vec2(2.0 * padding);
    vec2 pos = qt_TexCoord0 * boxSize;
    vec2 centre = boxSize * 0.5;
    vec2 halfSize = vec2(bodyWidth, bodyHeight) * 0.5;
    vec2 q = pos - centre;

    float r = min(cornerRadius, min(halfSize.x, halfSize.y));
    float d = roundedBox(q, halfSize, r);
    float coverage = clamp(0.5 - d * devicePixelRatio, 0.0, 1.0);
    if (coverage <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }

    // Inside the rim band the backdrop is pulled inwards, most at the edge.
    float inside = max(-d, 0.0);
    float band = max(thickness, 1.0);
    float edge = 1.0 - smoothstep(0.0, band, inside);
    vec2 n = boxNormal(q, halfSize, r);
    vec2 bent = q / max(magnification, 0.01) - n * refraction * edge * edge;

    float fringe = chromaticAberration * refraction * 0.35 * edge;
    vec4 base = sampleAt(centre + bent, boxSize);
    vec3 colour;
    colour.r = sampleAt(centre + bent - n * fringe, boxSize).r;
    colour.g = base.g;
    colour.b = sampleAt(centre + bent + n * fringe, boxSize).b;
    float alpha = base.a;
    // The texture is premultiplied; work on straight colour.
    if (alpha > 0.0) colour /= alpha;

    float luma = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    colour = clamp(mix(vec3(luma), colour, saturation), 0.0, 1.0);

    // Where the backdrop is empty the glass is just its tint.
    colour = mix(tint.rgb, colour, alpha);
    colour = mix(colour, tint.rgb, tint.a);
    colour = mix(colour, vec3(1.0), glaze * 0.6);

    // Sheen from the light's side, fading across the body.
    vec2 dir = vec2(cos(lightAngle), sin(lightAngle));
    float reach = max(halfSize.x, halfSize.y);
    float t = clamp(0.5 - dot(q, dir) / (2.0 * reach), 0.0, 1.0);
    float sheen = 0.22 * lightIntensity * (1.0 - t);
    colour = mix(colour, vec3(1.0), sheen);

    // Rim light along the edge, strongest towards the light.
    float rimStop = t < 0.55 ? mix(0.85, 0.25, t / 0.55) : mix(0.25, 0.6, (t - 0.55) / 0.45);
    float rim = (1.0 - smoothstep(0.0, 1.0, inside)) * rimStop * lightIntensity;
    colour = mix(colour, vec3(1.0), rim);

    float a = coverage * qt_Opacity;
    fragColor = vec4(colour * a, a);
}
