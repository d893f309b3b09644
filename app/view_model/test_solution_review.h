#pragma once

#include "response/test_series/attempt_records.h"
#include "response/test_series/test_question_models.h"

#include <QSet>
#include <QString>
#include <optional>

// The rules of the solution screens that need no screen: the merge of an
// attempt's answers into the questions, the statistics texts, the verdicts,
// the palette counts and the filters. Both layouts use them.
namespace test_solution_review {

enum class Layout { classic, exam };

// The palette icon of a recorded "question_selection".
QString iconForSelection(const QString &selection);
// A selection counts when it is neither empty nor "0".
bool isRecordedSelection(const QString &selection);

// The ids of a comma-joined verdict text, as a set: an id that is part of
// another id is not a member.
QSet<QString> idSet(const QString &joined);

struct MergeResult {
    bool hasMultiSelect = false;
};

// Writes the attempt's answers into `questions` (sections paired by
// position, rows by question id).
MergeResult mergeAnswers(const SectionList &questions, const GetTestUserSolutionListResponse &answers, Layout layout);

// MM:SS of the service's average time (minutes before the point, seconds as
// the first two decimals); none when absent or not above 0.
std::optional<QString> avgTimeLabel(std::optional<double> avgTime);
// "-" or the rounded, clamped percentage of takers who got it right.
QString averagePercentageFor(std::optional<double> avg, const AllQuestionMongo &question);
// The student's time on the question as MM:SS ("00:00" without a row).
QString userTime(const GetTestUserSolutionListResponse *answers, int sectionIndex, const AllQuestionMongo &question);

QString solutionType(const AllQuestionMongo &question);
QString solutionTypeColor(const AllQuestionMongo &question);
// 1 single choice, 2 numerical, 3 any other.
int answerType(const AllQuestionMongo &question);
// The text of an answer the service keeps as HTML or plain text ("<p>1.5</p>"
// is "1.5").
QString answerText(const QString &html);
// The option numbers of a key or an answer: "2", or "1,3" for several.
QList<int> optionNumbers(const QString &answer);
// Whether a typed numerical answer is the key's value ("1.50" is "1.5").
bool sameValue(const QString &typed, const QString &key);
// 1 with an English passage, else 2.
int questionType(const AllQuestionMongo &question);

struct PaletteCounts {
    int answered = 0;
    int marked = 0;
    int notVisited = 0;
    int markedAnswered = 0;
    int notAnswered = 0;
    int correct = 0;
    int incorrect = 0;
    int partial = 0;
    bool isZero() const
    {
        return answered == 0 && marked == 0 && notVisited == 0 && markedAnswered == 0 && notAnswered == 0
            && correct == 0 && incorrect == 0 && partial == 0;
    }
};
PaletteCounts paletteCounts(const GetTestSeriesSectionListMongo &section);

// The exam-screen "Total answered: " figure.
QString totalAnswered(const GetTestUserSolutionListResponse *answers);

// The displayed list of a complete section under the three filter flags
// ("Not Answered", "Correct", "Incorrect"): the complete list's own records.
QList<QuestionPtr> filtered(const QList<QuestionPtr> &complete, const std::array<bool, 3> &flags);

// A section tab's label: its trimmed name, or "Part " and its letter (from
// the 27th position on, its number).
QString sectionLabel(const QString &name, int position);
QString partLetter(int position);

} // namespace test_solution_review
