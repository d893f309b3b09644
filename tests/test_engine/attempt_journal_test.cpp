// The running attempt kept on the device as a journal of changes: read back it
// is the whole pause record at every step, a change writes only what changed,
// a damaged journal keeps every other change and says what it lost, and a
// copy kept whole by earlier versions is still read.
#include "persistence/shared_preference_manager.h"
#include "response/test_series/test_question_models.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/test_attempt_journal.h"
#include "utils/provider/test_attempt_snapshot.h"
#include "view_model/test_attempt_keeper.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace attempt_journal_test {

// Every test keeps its attempt under this one key, so TearDown has to clear it.
const QString memoKey = QStringLiteral("testResume:u-1:t-1:pkg-1");
const QStringList names = {QStringLiteral("Reasoning"), QStringLiteral("Quant"), QStringLiteral("English")};

// Three sections of three questions, every answer kind; only the first entered.
SectionList freshAttempt()
{
    SectionList sections;
    const QList<std::optional<QString>> kinds = {QStringLiteral("optional"), QStringLiteral("numerical"),
                                                 QStringLiteral("multi_select")};
    for (int s = 0; s < 3; ++s) {
        auto section = std::make_shared<GetTestSeriesSectionListMongo>();
        section->sectionId = QStringLiteral("sec-%1").arg(s);
        section->sectionName = names.at(s);
        section->isAttempted = s == 0;
        for (int q = 0; q < 3; ++q) {
            auto question = std::make_shared<AllQuestionMongo>();
            // The ids spell out the position, counted from 0: q-1-2 is the third question of the
            // second section. The tests find their questions by these ids.
            question->id = QStringLiteral("q-%1-%2").arg(s).arg(q);
            question->topicId = QStringLiteral("t-%1").arg(q);
            question->answerType = kinds.at(q);
            section->questionList.append(question);
        }
        sections.append(section);
    }
    return sections;
}

// Gives the shared question itself, so a change through it is at once part of the attempt that the
// next keep() sees.
AllQuestionMongo &at(const SectionList &sections, int s, int q) { return *sections.at(s)->questionList.at(q); }

// The tests change sections in place and call keep(), then compare keptRecord(), read back from
// the device, with wholeRecord(), made afresh from memory. One keeper serves a whole test, since
// it has to remember what it last wrote to tell what has changed.
class KeptAttempt : public testing::Test {
protected:
    // Declared first and so destroyed last: the files of the other members live in it.
    test_env::Sandbox sandbox;
    SectionList sections = freshAttempt();
    TestAttemptKeeper keeper;
    qint64 remaining = 3600;
    int sectionOnScreen = 0;

    void TearDown() override { TestAttemptSnapshot::clear(memoKey); }

    void keep()
    {
        TestResumeMemo position;
        position.totalTime = QString::number(remaining);
        position.sectionId = sections.at(sectionOnScreen)->sectionId;
        keeper.keep(sections, {memoKey, QStringLiteral("token-1"), remaining, names, sectionOnScreen, position});
    }

    QByteArray wholeRecord() const { return pauseTestData(sections, remaining, names).toJson(); }

    QByteArray keptRecord() const
    {
        // The fallback text is not JSON, so a missing copy can never pass for a record.
        const auto kept = TestAttemptSnapshot::readKept(memoKey);
        return kept ? kept->record.toJson().toJson() : QByteArray("nothing kept");
    }

    QList<QByteArray> journalLines() const
    {
        QFile file(TestAttemptSnapshot::journalPath(memoKey));
        if (!file.open(QIODevice::ReadOnly)) return {};
        // The newline that ends the last line makes split() give one empty piece more, which is
        // dropped. A last line cut short has no newline and stays in the list.
        QList<QByteArray> lines = file.readAll().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
};

} // namespace attempt_journal_test

using attempt_journal_test::KeptAttempt;
using attempt_journal_test::at;

TEST_F(KeptAttempt, ReadBackItIsTheWholePauseRecordAfterEveryChange)
{
    struct Step {
        const char *name;
        std::function<void()> change;
    };
    // The steps build on each other, so their order matters. The first changes nothing and has the
    // untouched attempt written whole.
    const QList<Step> steps = {
        {"the attempt starts", [] {}},
        {"an option chosen", [this] {
             at(sections, 0, 0).isAnswered = at(sections, 0, 0).isVisited = true;
             at(sections, 0, 0).answeredIndex = "3";
             at(sections, 0, 0).questionTime = 14;
             remaining = 3586;
         }},
        {"a numeric answer typed and marked", [this] {
             AllQuestionMongo &q = at(sections, 0, 1);
             q.isAnswered = q.isMarked = q.isVisited = true;
             q.keyboardText = "-2.5";
         }},
        {"the next section entered", [this] {
             sections.at(1)->isAttempted = true;
             at(sections, 0, 2).questionTime = 9; // booked as the student leaves
             at(sections, 1, 0).isVisited = true;
             sectionOnScreen = 1;
             remaining = 3500;
         }},
        {"an answer in it, then cleared", [this] {
             at(sections, 1, 2).isAnswered = true;
             at(sections, 1, 2).answeredIndex = "1";
             // Puts the answer in the journal before it is taken back. Without this keep() the two
             // changes would cancel out in memory, and reading would never have to let a later
             // line overrule an earlier one.
             keep();
             at(sections, 1, 2).isAnswered = false;
             at(sections, 1, 2).answeredIndex = "0";
         }},
        {"back in the first section, the first answer changed", [this] {
             sectionOnScreen = 0;
             at(sections, 0, 0).answeredIndex = "4";
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        keep();
        EXPECT_EQ(keptRecord(), wholeRecord());
    }
    // Folded into one line on the worker, it reads the same.
    TestAttemptJournal::foldNow();
    // The fold must carry over more than the answers: the token, the time and the position are
    // checked below as well.
    EXPECT_EQ(journalLines().size(), 1);
    EXPECT_EQ(keptRecord(), wholeRecord());
    const auto kept = TestAttemptSnapshot::readKept(attempt_journal_test::memoKey);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->attemptToken, "token-1");
    ASSERT_TRUE(kept->memo);
    // The fourth step set 3500 and later ones left it alone, while the last step went back to the
    // first section, hence sec-0.
    EXPECT_EQ(kept->memo->totalTime, "3500");
    EXPECT_EQ(kept->memo->sectionId, "sec-0");
    EXPECT_TRUE(kept->damage.isEmpty());
}

TEST_F(KeptAttempt, AChangeWritesOnlyTheQuestionsThatChanged)
{
    keep();
    ASSERT_EQ(journalLines().size(), 1);
    at(sections, 0, 1).isVisited = true;
    keep();
    keep(); // nothing changed: nothing written
    const QList<QByteArray> lines = journalLines();
    ASSERT_EQ(lines.size(), 2);
    // A line is a JSON object, a tab and a tail that is not part of it, so the text is cut at the
    // last tab before parsing.
    const QJsonObject change = QJsonDocument::fromJson(lines.at(1).left(lines.at(1).lastIndexOf('\t'))).object();
    const QJsonArray rows = change.value("rows").toArray();
    // One row, although the attempt has nine questions.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).toObject().value("r").toObject().value("q_id").toString(), "q-0-1");
    EXPECT_FALSE(change.contains("names")) << "what did not change is not written again";
}

TEST_F(KeptAttempt, ADamagedOrCutJournalKeepsEveryOtherChangeAndSaysWhatItLost)
{
    keep();
    for (const int q : {0, 1, 2}) {
        at(sections, 0, q).isAnswered = true;
        at(sections, 0, q).answeredIndex = QString::number(q + 1);
        // The middle question is numerical and the others are chosen from options, so both fields
        // get the same value and the answer reads q + 1 whichever field its kind uses.
        at(sections, 0, q).keyboardText = QString::number(q + 1);
        keep();
    }
    TestAttemptJournal::flush();
    QList<QByteArray> lines = journalLines();
    ASSERT_EQ(lines.size(), 4);
    // The second answer's line is damaged on the disk, and a power cut left
    // half of a later line.
    lines[2][lines[2].indexOf("q-0-1") + 2] = 'X';
    const QByteArray cut = lines.at(3).left(lines.at(3).size() / 2);
    QFile file(TestAttemptSnapshot::journalPath(attempt_journal_test::memoKey));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n') + '\n' + cut);
    file.close();

    const auto kept = TestAttemptSnapshot::readKept(attempt_journal_test::memoKey);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->damage, (QStringList{"line 3 is damaged", "line 5 is cut short"}));
    QStringList answered;
    for (const AnswerData &row : kept->record.allAnswerData) answered << row.qId + "=" + row.qAns;
    EXPECT_EQ(answered, (QStringList{"q-0-0=1", "q-0-2=3"})) << "the lines before and after the damage count";
    EXPECT_EQ(kept->record.allNotAnswerData.size(), 1) << "the damaged change's question is kept as it was before";
}

TEST_F(KeptAttempt, ACopyKeptWholeByEarlierVersionsIsReadThenReplacedByTheJournal)
{
    at(sections, 0, 0).isAnswered = true;
    at(sections, 0, 0).answeredIndex = "2";
    // As earlier versions kept it: the whole record in the preference file.
    OrderedJsonObject legacy = pauseTestData(sections, 1200, attempt_journal_test::names);
    // The token sits inside the old record. Reading takes it out again, as the record compared
    // below is one made without it.
    legacy.insert(QStringLiteral("attemptToken"), QStringLiteral("token-0"));
    const QString legacyKey = TestAttemptSnapshot::keyFor(attempt_journal_test::memoKey);
    ASSERT_TRUE(SharedPreferenceManager().setString(legacyKey, QString::fromUtf8(legacy.toJson())));
    auto kept = TestAttemptSnapshot::readKept(attempt_journal_test::memoKey);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->attemptToken, "token-0");
    EXPECT_EQ(kept->record.toJson().toJson(), pauseTestData(sections, 1200, attempt_journal_test::names).toJson());

    // The attempt's next run keeps it in the journal, and the old copy goes.
    remaining = 1199;
    // This keeper has written nothing yet, so it starts the journal with the whole attempt. Only
    // the old preference entry is removed; the answers come from sections, not from that copy.
    keep();
    EXPECT_FALSE(SharedPreferenceManager().containsKey(legacyKey));
    EXPECT_EQ(keptRecord(), wholeRecord());
}

TEST_F(KeptAttempt, AfterTheCopyIsClearedTheNextChangeKeepsTheWholeAttemptAgain)
{
    keep();
    // The keeper is not told of this. If it went on to write just the changed question, there
    // would be no whole record for that line to build on.
    TestAttemptSnapshot::clear(attempt_journal_test::memoKey);
    EXPECT_FALSE(TestAttemptSnapshot::readKept(attempt_journal_test::memoKey));
    at(sections, 0, 2).isAnswered = true;
    at(sections, 0, 2).answeredIndex = "4";
    keep();
    EXPECT_EQ(keptRecord(), wholeRecord());
}

TEST_F(KeptAttempt, FoldsWhileChangesGoOnLoseNone)
{
    keep();
    // Enough changes to pass the fold's threshold several times over, while
    // the worker folds behind them.
    for (int second = 1; second <= 4000; ++second) {
        // The three questions of the first section take turns, beginning with the second, since 1
        // % 3 is 1. Each later line for a question has to overrule its earlier ones, whether
        // folded or not.
        at(sections, 0, second % 3).questionTime = second;
        --remaining;
        keep();
    }
    // Lets the worker finish, so the file is not being replaced while it is read below.
    TestAttemptJournal::flush();
    EXPECT_EQ(keptRecord(), wholeRecord());
    // Without a fold there would be 4001 lines: the first whole one and one for each change.
    EXPECT_LT(journalLines().size(), 4000) << "the journal was folded";
}

TEST_F(KeptAttempt, AHostileJournalIsReadWithinBoundsAndTheNextChangeReplacesIt)
{
    const QString path = TestAttemptSnapshot::journalPath(attempt_journal_test::memoKey);
    // The positions s and q are far out of range, so room must not be made by them. The first row
    // names section 0, which exists, and is kept; the second names a section far beyond the single
    // one listed and is dropped.
    const QByteArray claimsABillion =
        R"({"whole":true,"token":"t-9","time":"100","names":["A"],"attempted":[true],"rows":[)"
        R"({"s":0,"q":1000000000,"a":true,"r":{"q_id":"q-0-0","sec_id":"sec-0","q_ans":"2","q_time":5,"question_selection":"is_answered"}},)"
        R"({"s":1000000000,"q":0,"a":true,"r":{"q_id":"q-1-0","sec_id":"sec-1","q_ans":"3","q_time":5,"question_selection":"is_answered"}}]})";
    QByteArray garbage;
    // The same bytes at each run. As 7919 is odd, every stretch of 256 bytes holds each value
    // once, newline included, so the file breaks into more than 250 lines.
    for (int n = 0; n < 1 << 16; ++n) garbage.append(char((n * 7919) % 256));
    struct Case {
        const char *name;
        std::function<void()> write;
        QStringList answered;   // what is read back
        QString damage;         // part of what is said about the rest
    };
    const QList<Case> cases = {
        {"a line claiming a billion questions",
         [&] { TestAttemptJournal::start(path, claimsABillion, nullptr); },
         {"q-0-0=2"},
         {}},
        {"binary garbage",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(garbage);
         },
         {},
         "is damaged"},
        {"a file far larger than any attempt",
         [&] {
             // The size is 2 to the power of 28, or 268435456 bytes; the reader should refuse it
             // for its size instead of loading it.
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // Sparse: nothing is written to the disk.
             ASSERT_TRUE(file.resize(qint64(1) << 28));
         },
         {},
         "more than any attempt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestAttemptSnapshot::clear(attempt_journal_test::memoKey);
        // Without this the keeper would still go by the attempt it kept in the round before and
        // might write only a change.
        keeper.forget();
        c.write();
        const auto kept = TestAttemptSnapshot::readKept(attempt_journal_test::memoKey);
        QStringList answered;
        // Nothing kept is a valid outcome for the last two cases, and leaves the list empty as
        // they expect.
        if (kept)
            for (const AnswerData &row : kept->record.allAnswerData) answered << row.qId + "=" + row.qAns;
        EXPECT_EQ(answered, c.answered);
        if (!c.damage.isEmpty()) {
            // The journal is read directly, because readKept may return nothing and then has no
            // damage to show.
            const auto journal = TestAttemptJournal::read(path);
            ASSERT_TRUE(journal);
            const QString said = journal->damage.join(QStringLiteral("; "));
            EXPECT_TRUE(said.contains(c.damage)) << said.toStdString();
            EXPECT_LT(said.size(), 1000) << "what is lost is said in a line, not one per damaged line";
        }
        // The attempt on screen goes on, kept whole over what was there.
        keep();
        EXPECT_EQ(keptRecord(), wholeRecord());
    }
}

TEST_F(KeptAttempt, WhatAKillLeftAsideHalfwayThroughAStartOrAFoldGoesWithTheAttempt)
{
    keep();
    const QString path = TestAttemptSnapshot::journalPath(attempt_journal_test::memoKey);
    // Killed after writing aside, before the rename.
    for (const QString &aside : {path + ".start", path + ".fold"}) {
        QFile file(aside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A complete and valid line, so the copy left aside could be taken for a journal; reading
        // must still go by the main file.
        file.write(journalLines().value(0) + '\n');
    }
    EXPECT_EQ(keptRecord(), wholeRecord()) << "the journal itself is whole";
    TestAttemptSnapshot::clear(attempt_journal_test::memoKey);
    // Clearing has to remove the two files set aside as well, or parts of a finished attempt would
    // stay on the device.
    for (const QString &name : {path, path + ".start", path + ".fold"})
        EXPECT_FALSE(QFile::exists(name)) << name.toStdString();
}
