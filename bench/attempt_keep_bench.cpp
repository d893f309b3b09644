// The cost, on the thread that runs the screen, of keeping one change of a
// running attempt on the device, at 100 and at 20,000 questions (four
// sections): the whole record written into the preference file at every
// change (how earlier versions kept it), against the journal of changes (only
// the questions that changed, synced and folded by a worker). Prints the time
// per change of each and their ratio.
#include "persistence/preference_store.h"
#include "persistence/shared_preference_manager.h"
#include "response/test_series/test_question_models.h"
#include "utils/provider/test_attempt_journal.h"
#include "utils/provider/test_attempt_snapshot.h"
#include "utils/provider/test_resume_memo.h"
#include "view_model/test_attempt_keeper.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

const QString memoKey = QStringLiteral("testResume:u-1:t-1:pkg-1");

struct Attempt {
    SectionList sections;
    QStringList names;
};

Attempt attemptOf(int questions)
{
    Attempt attempt;
    constexpr int kSections = 4;
    for (int s = 0; s < kSections; ++s) {
        auto section = std::make_shared<GetTestSeriesSectionListMongo>();
        section->sectionId = QStringLiteral("64b7f0c2e1a9d3%1").arg(s, 10, 10, QLatin1Char('0'));
        section->sectionName = QStringLiteral("Section %1").arg(s + 1);
        section->isAttempted = true;
        for (int q = 0; q < questions / kSections; ++q) {
            auto question = std::make_shared<AllQuestionMongo>();
            question->id = QStringLiteral("64b7f0c2e1a9%1").arg(s * 100000 + q, 12, 10, QLatin1Char('0'));
            question->topicId = QStringLiteral("64b7f0c2e1b0%1").arg(q % 40, 12, 10, QLatin1Char('0'));
            question->answerType = QStringLiteral("optional");
            // Half answered, as in the middle of a sitting.
            question->isVisited = true;
            question->isAnswered = q % 2 == 0;
            question->answeredIndex = question->isAnswered ? QString::number(q % 4 + 1) : QStringLiteral("0");
            question->questionTime = 20 + q % 90;
            section->questionList.append(question);
        }
        attempt.names << section->sectionName;
        attempt.sections.append(section);
    }
    return attempt;
}

// One tap: a question of the section on screen (the second) is answered, or
// its answer cleared.
void tap(Attempt &attempt, qint64 n)
{
    const GetTestSeriesSectionListMongo &section = *attempt.sections.at(1);
    AllQuestionMongo &q = *section.questionList.at(n % section.questionList.size());
    q.isAnswered = !q.isAnswered;
    q.answeredIndex = q.isAnswered ? QString::number(n % 4 + 1) : QStringLiteral("0");
}

TestResumeMemo positionAt(qint64 remaining)
{
    TestResumeMemo memo;
    memo.totalTime = QString::number(remaining);
    memo.sectionId = QStringLiteral("section-2");
    memo.questionId = QStringLiteral("question");
    memo.language = QStringLiteral("EN");
    memo.pattern = TestPattern::newPattern;
    return memo;
}

void BM_WholeRecordInPreferences(benchmark::State &state)
{
    QTemporaryDir folder;
    PreferenceStore::setFilePath(folder.filePath(QStringLiteral("preferences.json")));
    Attempt attempt = attemptOf(int(state.range(0)));
    qint64 n = 0;
    for (auto _ : state) {
        tap(attempt, ++n);
        OrderedJsonObject kept = pauseTestData(attempt.sections, 3600 - n, attempt.names);
        kept.insert(QStringLiteral("attemptToken"), QStringLiteral("token"));
        SharedPreferenceManager().setString(TestAttemptSnapshot::keyFor(memoKey), QString::fromUtf8(kept.toJson()));
        TestResumeMemo::write(memoKey, positionAt(3600 - n));
    }
    PreferenceStore::resetInstance();
}

void BM_JournalOfChanges(benchmark::State &state)
{
    QTemporaryDir folder;
    PreferenceStore::setFilePath(folder.filePath(QStringLiteral("preferences.json")));
    Attempt attempt = attemptOf(int(state.range(0)));
    TestAttemptKeeper keeper;
    qint64 n = 0;
    const auto keep = [&] {
        keeper.keep(attempt.sections, {memoKey, QStringLiteral("token"), 3600 - n, attempt.names, 1, positionAt(3600 - n)});
    };
    keep(); // the attempt starts: written whole once
    for (auto _ : state) {
        tap(attempt, ++n);
        keep();
    }
    // The worker's syncs and folds are not the screen's time.
    TestAttemptJournal::flush();
    TestAttemptSnapshot::clear(memoKey);
    PreferenceStore::resetInstance();
}

BENCHMARK(BM_WholeRecordInPreferences)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_JournalOfChanges)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints the time per change of each way and how many times faster the journal is.
class PerChangeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *questions : {"100", "20000"}) {
            const auto whole = m_times.find(std::string("BM_WholeRecordInPreferences/") + questions + "/real_time");
            const auto journal = m_times.find(std::string("BM_JournalOfChanges/") + questions + "/real_time");
            if (whole == m_times.end() || journal == m_times.end() || journal->second <= 0) continue;
            std::printf("%6s questions: whole record %10.1f us per change, journal %8.1f us per change (%.0fx less)\n",
                        questions, whole->second, journal->second, whole->second / journal->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PerChangeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
