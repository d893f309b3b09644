// The question-HTML parser's time on hostile markup that arrives as one
// question: tags that nest (self-closed non-void tags such as <div/>, which
// HTML opens and never closes, plain unclosed <div>, <div> followed by an end
// tag of nothing open, <rt> outside ruby), against flat markup of the same
// size. Parsing runs on the GUI thread, so its time must
// grow with the size of the input, not with its square.
#include "utils/html/html_dom.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void parse(benchmark::State &state, const QString &piece)
{
    const QString html = piece.repeated(state.range(0)) + QStringLiteral("question text");
    for (auto _ : state) {
        const HtmlDocument document = HtmlDocument::parseFragment(html);
        benchmark::DoNotOptimize(document.root().textContent());
    }
    state.counters["bytes"] = double(html.size());
}

void BM_SelfClosedDivs(benchmark::State &state) { parse(state, QStringLiteral("<div/>")); }
void BM_UnclosedDivs(benchmark::State &state) { parse(state, QStringLiteral("<div>")); }
void BM_DivsWithStrayEndTags(benchmark::State &state) { parse(state, QStringLiteral("<div></span>")); }
void BM_RubyTextOutsideRuby(benchmark::State &state) { parse(state, QStringLiteral("<rt>")); }
void BM_FlatDivs(benchmark::State &state) { parse(state, QStringLiteral("<div></div>")); }

} // namespace

BENCHMARK(BM_SelfClosedDivs)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UnclosedDivs)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DivsWithStrayEndTags)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RubyTextOutsideRuby)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlatDivs)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
