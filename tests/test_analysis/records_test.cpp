// The analysis records read as the service sends them, and the figures the
// screen derives from them, with the worked figures of each rule.
#include "response/test_result/test_result_records.h"
#include "utils/json/json_reader.h"
#include "view_model/attempt_pdf_view_model.h"
#include "view_model/test_analysis_figures.h"
#include "view_model/weak_question_html.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace records_test {

// Uses EXPECT because a fatal assertion needs a function that returns nothing. On a parse error
// the text is reported and an empty object comes back.
QJsonObject obj(const char *text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

// A JSON text read by obj has to be an object, so the value is wrapped in one and taken out again.
// That way null, arrays and bare values can be given to the readers.
QJsonValue val(const char *text) { return obj((QByteArray("{\"v\":") + text + "}").constData()).value("v"); }

} // namespace records_test

using records_test::obj;
using records_test::val;
namespace af = analysis_figures;

TEST(AnalysisRecords, ScoreAndMaximumFallBackToCountedRows)
{
    const auto r = GetTestUserResultListResponse::fromJson(obj(R"({"state":200,"data":[
        {"marks":100,"marks_obtained":60},{"marks":50,"marks_obtained":20},
        {"marks":50,"marks_obtained":30,"exclude_from_total":true}]})"));
    // No total is sent, so the rows are added up: 100 + 50 = 150 and 60 + 20 = 80. The third row
    // is excluded from both sums.
    EXPECT_EQ(r.maxScore(), 150);
    EXPECT_EQ(r.score(), 80);
    EXPECT_EQ(r.countedSections().size(), 2);

    const auto none = GetTestUserResultListResponse::fromJson(obj(R"({"data":[
        {"marks":100,"marks_obtained":60,"exclude_from_total":true}]})"));
    // When no row counts the result is 0; the excluded rows are not used as a last resort.
    EXPECT_EQ(none.maxScore(), 0);
    EXPECT_EQ(none.score(), 0);

    // A maximum sent as text is no number: the rows count instead.
    const auto text = GetTestUserResultListResponse::fromJson(obj(R"({"total_marks":"200","data":[{"marks":40}]})"));
    EXPECT_FALSE(text.total_marks.has_value());
    EXPECT_EQ(text.maxScore(), 40);
}

TEST(AnalysisRecords, StrictMembersFailTheWholeRead)
{
    // Each text has one member of the wrong type: a fraction for a count, a number for a name, a
    // row that is no object, text for a number, and the same inside a nested list. The reader
    // throws instead of dropping the bad row.
    const char *bad[] = {
        R"({"data":[{"correct_answers":3.5}]})",
        R"({"data":[{"section_name":7}]})",
        R"({"data":["row"]})",
        R"({"correct":"3"})",
        R"({"data":[{"ansData":[{"q_time":"9"}]}]})",
    };
    for (const char *text : bad)
        EXPECT_THROW(GetTestUserResultListResponse::fromJson(obj(text)), json::JsonTypeError) << text;

    // Cut-offs are the tolerant exception: they are kept as text, and a number is turned into text
    // without added decimals.
    const auto row = UserDataResult::fromJson(obj(R"({"cutt_off":33.5,"overall_cutoff":40})"));
    EXPECT_EQ(row.cutt_off, "33.5");
    EXPECT_EQ(row.overall_cutoff, "40");
}

TEST(AnalysisRecords, ReservationCutoffsAndMergedSections)
{
    // Names are lowered, so "General" and "general" become one entry, in which 50 stands. "n/a" is
    // no number and is dropped, which leaves two.
    const auto cutoffs = reservationCutoffsFromJson(val(R"({"General":"45.5","OBC":40,"SC":"n/a","general":50})"));
    ASSERT_TRUE(cutoffs.has_value());
    ASSERT_EQ(cutoffs->size(), 2);
    EXPECT_EQ(cutoffs->at(0).first, "general");
    EXPECT_EQ(cutoffs->at(0).second, 50.0);
    EXPECT_EQ(cutoffs->at(1).first, "obc");
    EXPECT_EQ(cutoffs->at(1).second, 40.0);
    // When no entry is usable there is no value at all, not an empty list.
    EXPECT_FALSE(reservationCutoffsFromJson(val(R"({"a":"x","b":null})")).has_value());
    EXPECT_FALSE(reservationCutoffsFromJson(val(R"([1,2])")).has_value());

    const auto row = UserDataResult::fromJson(obj(R"({"merged_sections":[
        {"section_name":"  Reasoning "},"Maths",{"section_name":""},{}]})"));
    // The padded name is trimmed. A bare text, an empty name and an object without a name are left
    // out without failing the read.
    EXPECT_EQ(row.merged_sections, QStringList{"Reasoning"});
}

TEST(AnalysisRecords, ToppersRankAndPagination)
{
    struct Case { const char *rank; std::optional<qint64> expected; };
    // A rank below 1 and a rank sent as text are no rank. A fraction is cut, not rounded: 2.9
    // becomes 2.
    for (const Case &c : {Case{"0", std::nullopt}, Case{"-3", std::nullopt}, Case{"\"1\"", std::nullopt},
                          Case{"2.9", 2}, Case{"7", 7}}) {
        const auto t = TopperData::fromJson(obj((QByteArray("{\"rank\":") + c.rank + "}").constData()));
        EXPECT_EQ(t.rank, c.expected) << c.rank;
    }
    // The id is also accepted under the name "userId", and the exam's name is taken from the
    // nested object and trimmed.
    const auto alias = TopperData::fromJson(obj(R"({"userId":"u-9","exam":{"name":" SSC "}})"));
    EXPECT_EQ(alias.user_id, "u-9");
    EXPECT_EQ(alias.exam, "SSC");

    struct Page { const char *json; bool hasMore; };
    // A boolean hasMore wins even against the page numbers, as in the second row. "yes" is no
    // boolean, so there page 1 of 3 decides.
    for (const Page &p : {Page{R"({"page":2,"totalPages":2})", false},
                          Page{R"({"page":1,"totalPages":3,"hasMore":false})", false},
                          Page{R"({"page":1,"totalPages":3,"hasMore":"yes"})", true}})
        EXPECT_EQ(ToppersPagination::fromJson(obj(p.json)).hasMore, p.hasMore) << p.json;
    EXPECT_FALSE(GetTestTopperListResponse::fromJson(obj(R"({"pagination":[1]})")).pagination.has_value());
}

TEST(AnalysisRecords, RankPredictionOnTheCurve)
{
    const CohortStats stats = CohortStats::fromJson(obj(R"({"rankCurve":[{"score":100,"rank":50},{"score":200,"rank":10},"x",{"score":"1","rank":2}]})"));
    // The bare text and the point whose score is text are dropped; the two good points remain.
    ASSERT_EQ(stats.rankCurve.size(), 2);
    struct Case { double score; qint64 rank; };
    // Between two points the rank runs in a straight line and is rounded: 133 gives 50 - 0.33 * 40
    // = 36.8, so 37. Outside the curve the rank of the nearest end holds, so 90 gives 50 and 250
    // gives 10.
    for (const Case &c : {Case{150, 30}, Case{160, 26}, Case{133, 37}, Case{100, 50}, Case{90, 50}, Case{200, 10},
                          Case{250, 10}})
        EXPECT_EQ(stats.rankFor(c.score), c.rank) << c.score;
    // A curve of the wrong type counts as no curve, and then there is no rank to tell.
    EXPECT_FALSE(CohortStats::fromJson(obj(R"({"rankCurve":{}})")).rankFor(10).has_value());

    // This record never fails on a wrong type: a bad maximum becomes 0 and a bad average is left
    // out. Halves round up, 67.5 to 68 and 2.5 to 3.
    const CohortStats lenient = CohortStats::fromJson(obj(R"({"maxScore":"x","readiness":67.5,"average":{"score":"4"},
        "distribution":[{"from":0,"to":2,"count":2.5},7,{"count":null}]})"));
    EXPECT_EQ(lenient.maxScore, 0);
    EXPECT_EQ(lenient.readiness, 68);
    EXPECT_FALSE(lenient.averageScore.has_value());
    // The bare 7 is dropped, while the row with a null count stays and counts as 0.
    ASSERT_EQ(lenient.distribution.size(), 2);
    EXPECT_EQ(lenient.distribution.at(0).count, 3);
    EXPECT_EQ(lenient.distribution.at(1).count, 0);
}

TEST(AnalysisRecords, MentorNoteNeedsTextAndName)
{
    const auto note = MentorNoteResult::fromJson(obj(R"({"pending":true,"note":{"text":"  Work on speed  ","mentor":{"name":"Ritika"}}})"));
    ASSERT_TRUE(note.note.has_value());
    EXPECT_EQ(note.note->text, "Work on speed");
    EXPECT_EQ(note.note->name, "Ritika");
    EXPECT_FALSE(note.note->avatarUrl.has_value());
    // Pending is read apart from the note, so both can hold at once.
    EXPECT_TRUE(note.pending);

    const auto nameless = MentorNoteResult::fromJson(obj(R"({"pending":"yes","note":{"text":"x","mentor":{}}})"));
    // A note without its mentor's name is dropped as a whole, even though it has text.
    EXPECT_FALSE(nameless.note.has_value());
    // Only a real boolean counts, so "yes" reads as false.
    EXPECT_FALSE(nameless.pending);
}

TEST(AnalysisRecords, DetailsAndRankEnvelopes)
{
    // A missing state reads as 0 and does not fail. The test's name is as tolerant: the number 12
    // becomes "12".
    EXPECT_EQ(GetUserTestDetailsResponse::fromJson(obj(R"({"data":{"test_name":" Mock 1 "}})")).state, 0);
    EXPECT_EQ(GetUserTestDetailsResponse::fromJson(obj(R"({"data":{"test_name":12}})")).data->test_name, "12");
    const auto rank = GetTestUserRankDataResponse::fromJson(obj(R"({"state":200,"data":{"percentile":87.3,"userData":{"rank":4,"total_user":9}}})"));
    // Fatal and checked from the outside in, because the next lines read through both optionals.
    ASSERT_TRUE(rank.data && rank.data->userData);
    EXPECT_EQ(rank.data->userData->rank, 4);
    EXPECT_FALSE(rank.data->topperData.has_value());
}

TEST(AttemptPdfRecords, JobReaderIsLenientAboutItsMembers)
{
    EXPECT_FALSE(UserPdfResult::fromJson(val("null")).has_value());
    // An unknown status means no job at all, not a job in some default state.
    EXPECT_FALSE(UserPdfResult::fromJson(val(R"({"status":"waiting"})")).has_value());
    // The status and the groups are trimmed and compared without case, and the unknown group is
    // dropped. An attempt sent as text is accepted, a position of 3.9 is cut to 3, and an estimate
    // that is no number is left out. A blank url counts as none.
    const auto job = UserPdfResult::fromJson(val(R"({"status":" QUEUED ","attempt":"2","position":3.9,
        "estimatedSeconds":"x","include":["INCORRECT ","correct","notVisited","nope"],"url":"  ","message":" Soon "})"));
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->status, UserPdfStatus::queued);
    EXPECT_EQ(job->attempt, 2);
    EXPECT_EQ(job->position, 3);
    EXPECT_FALSE(job->estimatedSeconds.has_value());
    EXPECT_EQ(job->include, (QList<PdfQuestionGroup>{PdfQuestionGroup::incorrect, PdfQuestionGroup::correct,
                                                     PdfQuestionGroup::notVisited}));
    EXPECT_FALSE(job->url.has_value());
    EXPECT_EQ(job->message, "Soon");
    EXPECT_TRUE(job->isPending());

    const auto doneNoFile = UserPdfResult::fromJson(val(R"({"status":"done"})"));
    // Done without a file cannot be opened, so such a job has to be made anew.
    EXPECT_TRUE(doneNoFile->needsNew());
    const auto result = GetTestUserResultListResponse::fromJson(obj(R"({"userPdfResult":null})"));
    // A null that was sent still sets the flag, although there is no job. The flag therefore tells
    // that the service spoke about the job, not that one exists.
    EXPECT_TRUE(result.hasUserPdfResult);
    EXPECT_FALSE(result.userPdfResult.has_value());
}

TEST(AttemptPdfRecords, LabelsOfEachState)
{
    // Sets watching by hand, since the job's JSON knows nothing of it; the label depends on both.
    const auto state = [](const char *job, bool watching) {
        AttemptPdfState s;
        s.pdf = UserPdfResult::fromJson(val(job));
        s.watching = watching;
        return s;
    };
    struct Case { AttemptPdfState s; const char *longLabel; const char *shortLabel; };
    // A failed job reads like none. Unwatched pending jobs show neither place nor time. Watched
    // ones show what is known: 45 stays in seconds, 60 is 1 minute and 61 is rounded up to 2. The
    // short label drops the time once the PDF is being generated.
    const Case cases[] = {
        {AttemptPdfState{}, "Analysis & solutions PDF", "PDF"},
        {state(R"({"status":"failed"})", false), "Analysis & solutions PDF", "PDF"},
        {state(R"({"status":"done","url":"https://x/a.pdf"})", false), "PDF generated", "PDF generated"},
        {state(R"({"status":"queued"})", false), "PDF in progress", "In progress"},
        {state(R"({"status":"queued","position":3,"estimatedSeconds":45})", true), "In queue · #3 · ~45 sec", "#3 · ~45 sec"},
        {state(R"({"status":"queued"})", true), "In queue", "In queue"},
        {state(R"({"status":"processing","estimatedSeconds":60})", true), "Generating · ~1 min", "Generating"},
        {state(R"({"status":"processing","estimatedSeconds":61})", true), "Generating · ~2 min", "Generating"},
    };
    for (const Case &c : cases) {
        // The labels contain characters outside ASCII, so the literals are read as UTF-8.
        EXPECT_EQ(attemptPdfLabel(c.s), QString::fromUtf8(c.longLabel));
        EXPECT_EQ(attemptPdfLabel(c.s, true), QString::fromUtf8(c.shortLabel));
    }
}

TEST(AnalysisFigures, CountsAccuracyAndCutoff)
{
    auto r = GetTestUserResultListResponse::fromJson(obj(R"({"correct":0,"data":[
        {"correct_answers":10,"all_questions":60,"attempted":50,"overall_cutoff":"n/a"},
        {"correct_answers":5,"all_questions":40,"attempted":30}]})"));
    // A total of 0 gives way to the rows, 10 + 5 = 15. Once the total is 12, further down, it is
    // used instead.
    EXPECT_EQ(af::correct(&r), 15);
    // Questions less attempts over both rows: (60 - 50) + (40 - 30) = 20. Accuracy divides by the
    // 80 attempted, not by the 100 questions.
    EXPECT_EQ(af::skipped(&r), 20);
    EXPECT_DOUBLE_EQ(af::accuracy(&r), 15.0 / 80.0);
    EXPECT_FALSE(af::cutoff(&r, std::nullopt).has_value());
    r.correct = 12;
    EXPECT_EQ(af::correct(&r), 12);
    // A cut-off of 0 is a value and is returned; only a zone without one gives nothing.
    RankingZone zero{"z", "North", 0.0};
    EXPECT_EQ(af::cutoff(&r, zero), 0.0);
    RankingZone none{"z", "North", std::nullopt};
    EXPECT_FALSE(af::cutoff(&r, none).has_value());
    r.overall_cutoff = 120.5;
    EXPECT_EQ(af::cutoff(&r, std::nullopt), 120.5);

    const auto over = GetTestUserResultListResponse::fromJson(obj(R"({"data":[{"all_questions":5,"attempted":9}]})"));
    // 5 - 9 would be negative, so the count stops at 0.
    EXPECT_EQ(af::skipped(&over), 0);
}

TEST(AnalysisFigures, MarksSplitAndTexts)
{
    // The parts give 15 - 2 = 13 and the rows say 8.04 + 5 = 13.04; a difference of 0.04 is let
    // through. The loss is returned as a positive 2.
    const auto close = GetTestUserResultListResponse::fromJson(obj(R"({"data":[
        {"total_positive_marks":10,"total_negative_marks":-2,"marks_obtained":8.04},
        {"total_positive_marks":5,"total_negative_marks":0,"marks_obtained":5}]})"));
    ASSERT_TRUE(af::marksSplit(&close).has_value());
    EXPECT_EQ(af::marksSplit(&close)->first, 15);
    EXPECT_EQ(af::marksSplit(&close)->second, 2);
    const auto off = GetTestUserResultListResponse::fromJson(obj(R"({"data":[
        {"total_positive_marks":10,"total_negative_marks":-2,"marks_obtained":8.1}]})"));
    // Here the parts give 8 and the row says 8.1. A gap of 0.1 is too much, so no split is shown.
    EXPECT_FALSE(af::marksSplit(&off).has_value());

    // Zero takes no sign and exactly 1 takes the singular. The number is written without its own
    // minus, so the sign passed in does not appear twice.
    EXPECT_EQ(af::marksText(0, "+"), "0 marks");
    EXPECT_EQ(af::marksText(1, "+"), "+1 mark");
    EXPECT_EQ(af::marksText(-0.5, QString::fromUtf8("\u2212")), QString::fromUtf8("\u22120.5 marks"));

    struct Clock { qint64 s; const char *text; };
    // Negative times stop at 0:00. The hour appears from 3600 on, and then the minutes get two
    // digits: 36125 is 10 hours, 2 minutes and 5 seconds.
    for (const Clock &c : {Clock{-5, "0:00"}, Clock{59, "0:59"}, Clock{61, "1:01"}, Clock{3599, "59:59"},
                           Clock{3600, "1:00:00"}, Clock{36125, "10:02:05"}})
        EXPECT_EQ(af::clock(c.s), c.text);
}

TEST(AnalysisFigures, ReservationOrderAndSectionCutoffs)
{
    const auto r = GetTestUserResultListResponse::fromJson(obj(R"({"data":[
        {"cutt_off":"33.5","cutoffsByReservation":{"obc":30,"general":33,"pwd":20}},
        {"cutoffsByReservation":{"sc":25}}]})"));
    const QStringList offered = af::reservationCategories(&r);
    // The categories of both rows are joined and put in a fixed order, neither the order sent nor
    // the alphabet's.
    EXPECT_EQ(offered, (QStringList{"general", "obc", "sc", "pwd"}));
    EXPECT_EQ(af::reservationLabel("general"), "General");
    EXPECT_EQ(af::reservationLabel("obc"), "OBC");
    EXPECT_EQ(af::sectionCutoff(r.data.at(0), std::nullopt, offered), 33.5);
    EXPECT_EQ(af::sectionCutoff(r.data.at(0), QString("obc"), offered), 30.0);
    // The second row has neither an "obc" figure nor a cut-off of its own, so there is nothing to
    // give.
    EXPECT_FALSE(af::sectionCutoff(r.data.at(1), QString("obc"), offered).has_value());
    // A category this result does not offer falls back to the row's own cut-off.
    EXPECT_EQ(af::sectionCutoff(r.data.at(0), QString("ews"), offered), 33.5);
}

TEST(AnalysisFigures, GaugeAxisAndPlaceholderSizes)
{
    // Rank 1 fills the gauge. A rank beyond the number of students would give a negative share and
    // stops at 0.
    EXPECT_EQ(af::gaugeFraction(1, 100), 1.0);
    EXPECT_EQ(af::gaugeFraction(120, 100), 0.0);
    EXPECT_EQ(af::litTicks(0.01), 1);
    EXPECT_EQ(af::litTicks(0), 0);
    EXPECT_EQ(af::litTicks(1), 24);

    struct Axis { qint64 peak; qint64 step; };
    // The steps are 1, 2 or 5 times a power of ten: a peak of 4500 takes 2000 and one of 7 takes
    // 5. A peak of 0 still gets 1, so the axis never has a step of zero.
    for (const Axis &a : {Axis{7, 5}, Axis{1, 1}, Axis{0, 1}, Axis{4500, 2000}, Axis{30, 10}, Axis{3, 1}})
        EXPECT_EQ(af::axisStep(a.peak), a.step) << a.peak;
    EXPECT_EQ(af::axisValueLabel(6000), "6k");
    EXPECT_EQ(af::axisValueLabel(15), "15");
    // Label k stands at k quarters of the maximum. For 5 these are 1.25 and 3.75, shown with one
    // decimal as 1.3 and 3.8; whole values carry none.
    const QStringList five = {"0", "1.3", "2.5", "3.8", "5"};
    const QStringList twoHundred = {"0", "50", "100", "150", "200"};
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(af::marksAxisLabel(5, k), five.at(k));
        EXPECT_EQ(af::marksAxisLabel(200, k), twoHundred.at(k));
    }
    EXPECT_EQ(af::rankersPlaceholderHeight(3), 179);
    EXPECT_EQ(af::rankersPlaceholderHeight(500), 619);
    // An unknown number of rankers still reserves space.
    EXPECT_EQ(af::rankersPlaceholderHeight(std::nullopt), 578);
    // A leading number and its mark are cut off, but when nothing would be left the title stays
    // whole, as in the next line.
    EXPECT_EQ(af::chapterTitle(" 3. Algebra"), "Algebra");
    EXPECT_EQ(af::chapterTitle("2) "), "2) ");
    EXPECT_EQ(af::zoneCutoffText(40), "Cut-off 40");
    // Whole cut-offs are written without decimals, others with two.
    EXPECT_EQ(af::zoneCutoffText(45.5), "Cut-off 45.50");
}

TEST(WeakQuestionHtml, SolutionTablesTakeTheSheetsWidth)
{
    namespace wq = weak_question_html;
    const QString first = R"(<table style="width:350px"><tbody><tr><td>a</td></tr></tbody></table>)";
    // The table's own 350px is replaced by the sheet's width less 40: 720 gives 680 and 400 gives
    // 360.
    EXPECT_TRUE(wq::solutionHtml(first, 720, "/uploads", "").contains(R"(style="width:680.0px">)"));
    EXPECT_TRUE(wq::solutionHtml(first, 400, "/uploads", "").contains(R"(style="width:360.0px">)"));
    const QString narrow = R"(<table><tr><td style="width:250px">a</td></tr></table>)";
    // This lone 250px cell keeps its width, unlike the two 300px cells below, which are both set
    // to 680.
    EXPECT_TRUE(wq::solutionHtml(narrow, 720, "/uploads", "").contains(R"(width:250px">)"));
    const QString second = R"(<table><tr><td style="width:300px">a</td><td style="width:300px">b</td></tr></table>)";
    EXPECT_EQ(wq::solutionHtml(second, 720, "/uploads", "").count(R"(width:680.0px">)"), 2);
    // The font size goes with its whole style attribute, leaving a space in the tag. The three
    // quotes are removed, the percent sign before a quote is dropped, and the last argument is
    // appended at the end.
    EXPECT_EQ(wq::solutionHtml(R"(<p style="font-size:12pt">x'''</p><b>50%"</b>)", 720, "/uploads", "<style/>"),
              R"(<p >x</p><b>50"</b><style/>)");
    // Markup around a non-breaking space is no solution, while an image without a word of text is
    // one.
    EXPECT_FALSE(wq::hasSolution("<p>&nbsp;</p>"));
    EXPECT_TRUE(wq::hasSolution(R"(<p><img src="a.png"></p>)"));
    EXPECT_TRUE(wq::hasSolution("<p>Because</p>"));
}
