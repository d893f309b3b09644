// The question-HTML parser's time on hostile markup that arrives as one
// question: tags that nest (self-closed non-void tags such as <div/>, which
// HTML opens and never closes, plain unclosed <div>, <div> followed by an end
// tag of nothing open, <rt> outside ruby), against flat markup of the same
// size. Parsing runs on the GUI thread, so its time must
// grow with the size of the input, not with its square.
//
// Then the editorial reader's answer, the sample's and one with its body
// written a hundred times over: the answer read (JSON to the record), the
// body cut into its blocks of words, apart and together.
#include "response/editorial/editorial_records.h"
#include "utils/html/html_dom.h"
#include "utils/html/html_sanitizer.h"
#include "view_model/editorial_view_model.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// The sample editorial's answer, its body repeated `times`.
QByteArray editorialAnswer(int times)
{
    QFile file(QStringLiteral(ZV_SOURCE_DIR "/tests/data/service/api/editorial-journals/ed-rbi-stance.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QJsonObject answer = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    data[QStringLiteral("journal")] = data.value(QStringLiteral("journal")).toString().repeated(times);
    answer[QStringLiteral("data")] = data;
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

void BM_EditorialAnswerRead(benchmark::State &state)
{
    const QByteArray answer = editorialAnswer(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateEditorialResponseModel::fromJson(QJsonDocument::fromJson(answer).object()));
    state.counters["bytes"] = double(answer.size());
}

QString editorialBody(int times)
{
    return QJsonDocument::fromJson(editorialAnswer(times)).object().value(QStringLiteral("data")).toObject()
        .value(QStringLiteral("journal")).toString();
}

void BM_EditorialBodyParse(benchmark::State &state)
{
    const QString body = editorialBody(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(HtmlDocument::parseFragment(body).root().children().size());
}

void BM_EditorialBodyBlocks(benchmark::State &state)
{
    const QString body = editorialBody(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(editorial_text::bodyBlocks(body));
}

// The sample's help answers, written `times` over, on their way to the rich
// text (the sanitiser cuts what is past its bound).
void BM_HelpAnswersSanitised(benchmark::State &state)
{
    QFile file(QStringLiteral(ZV_SOURCE_DIR "/tests/data/service/api/support/help.json"));
    if (!file.open(QIODevice::ReadOnly)) return;
    QString answers;
    const QJsonValue faqs = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("data"))[QStringLiteral("faqs")];
    for (const QJsonValue &faq : faqs.toArray()) answers += faq[QStringLiteral("answer")].toString();
    const QString html = answers.repeated(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(html_sanitizer::sanitized(html));
    state.counters["bytes"] = double(html.size());
}

} // namespace

BENCHMARK(BM_HelpAnswersSanitised)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorialAnswerRead)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorialBodyParse)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorialBodyBlocks)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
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
