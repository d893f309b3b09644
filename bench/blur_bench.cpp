// The blur of every painted shadow, glow and reflection: it runs on the
// render path whenever a card or sheet takes a size it had not had, so its
// time is a frame's. A sheet-sized and a card-sized picture, at the inner
// shadow's sigma and a wide shadow's.
#include "box_blur.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// A translucent rounded body on a clear ground, as a shadow's caster is drawn.
QImage caster(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 60, 120));
    p.drawRoundedRect(QRectF(w * 0.1, h * 0.1, w * 0.8, h * 0.8), 24, 24);
    return image;
}

// Arguments: width, height, sigma in tenths.
void BM_BlurImage(benchmark::State &state)
{
    const QImage source = caster(int(state.range(0)), int(state.range(1)));
    const qreal sigma = qreal(state.range(2)) / 10;
    for (auto _ : state) {
        QImage image = source.copy();
        blurImage(image, sigma);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pixels"] = double(source.width()) * source.height();
}

} // namespace

BENCHMARK(BM_BlurImage)
    ->Args({900, 300, 36})
    ->Args({900, 300, 150})
    ->Args({400, 400, 36})
    ->Args({400, 400, 150})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
