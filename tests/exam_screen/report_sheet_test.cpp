// The question report: the body as the service reads it (order, trimming,
// the test id only when there is one, the tenant number), and what each
// reply does to the sheet.
#include "exam_screen/exam_fixture.h"
#include "screens/test_series/zv_test_engine_chrome.h"

#include <QSignalSpy>

namespace report_sheet_test {

const QString reportPath = QStringLiteral("/api/report-questions/");

struct BodyCase {
    // An invalid QVariant is a test id that was never given, as against one given as empty text;
    // both must leave seriesId out of the body.
    QVariant testId;
    QString comment;
    // Compared byte for byte, so the order of the keys counts and customer_id has to be a bare
    // number, not text.
    QByteArray body;
};

} // namespace report_sheet_test

using ReportSheet = exam_screen::ExamStateTest;

TEST_F(ReportSheet, SendsTheReportBodyAsTheServiceReadsIt)
{
    using report_sheet_test::BodyCase;
    service.on("POST", report_sheet_test::reportPath, Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}}));
    const QList<BodyCase> cases = {
        {QString("t-9"), "  options 2 and 3 are the same \n",
         R"({"qid":"q-1","reason":"Error in options","comment":"options 2 and 3 are the same","sectionId":"s-1",)"
         R"("topicId":"tp-1","userId":"u-1","seriesId":"t-9","customer_id":781})"},
        {QString(""), "   ",
         R"({"qid":"q-1","reason":"Error in options","comment":"","sectionId":"s-1","topicId":"tp-1","userId":"u-1",)"
         R"("customer_id":781})"},
        {QVariant(), "",
         R"({"qid":"q-1","reason":"Error in options","comment":"","sectionId":"s-1","topicId":"tp-1","userId":"u-1",)"
         R"("customer_id":781})"},
    };
    // Each pass gets a fresh sheet, but the service keeps its requests across passes, which is why
    // pass i expects i + 1 of them.
    for (int i = 0; i < cases.size(); ++i) {
        ZvReportQuestionSheetState sheet;
        sheet.setProperty("questionId", "q-1");
        sheet.setProperty("sectionId", "s-1");
        sheet.setProperty("topicId", "tp-1");
        sheet.setProperty("userId", "u-1");
        sheet.setProperty("testId", cases.at(i).testId);
        EXPECT_EQ(sheet.selectedReason(), "Wrong answer marked");
        sheet.selectReason("Error in options");
        QSignalSpy reported(&sheet, &ZvReportQuestionSheetState::reported);
        sheet.send(cases.at(i).comment);
        EXPECT_TRUE(sheet.sending());
        sheet.selectReason("Other"); // inactive while sending
        // This has to be dropped: if it went out, the request count below could be one too high
        // and the last body could carry "again".
        sheet.send("again");
        ASSERT_TRUE(QTest::qWaitFor([&] { return reported.count() == 1; }, 20000)) << i;
        const auto sent = service.requestsTo(report_sheet_test::reportPath);
        ASSERT_EQ(sent.size(), i + 1);
        EXPECT_EQ(sent.last().body, cases.at(i).body) << i;
        EXPECT_EQ(lastToast(), "Question is reported successfully");
    }
}

TEST_F(ReportSheet, AReplyThatIsNotASuccessKeepsTheSheetOpen)
{
    // Success needs the number 200 under state in the body: the text "200", a missing state and an
    // empty object fail just like a 400 or a refused request.
    const QList<QPair<fake_api::Reply, QString>> replies = {
        {Reply::json(QJsonObject{{"state", 400}, {"message", "no"}}), "state 400"},
        {Reply::json(QJsonObject{{"message", "no state"}}), "no state"},
        {Reply::json(QJsonObject{{"state", "200"}}), "state as text"},
        {Reply::json(QJsonObject{{"state", 500}}, 500), "refused"},
        {Reply::json(QJsonObject{}), "empty"},
    };
    for (const auto &[reply, label] : replies) {
        service.on("POST", report_sheet_test::reportPath, reply);
        // The five passes expect the same toast text, so a toast left over from the pass before
        // would hide one that was not shown.
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        ZvReportQuestionSheetState sheet;
        sheet.setProperty("questionId", "q-1");
        QSignalSpy reported(&sheet, &ZvReportQuestionSheetState::reported);
        sheet.selectReason("Other");
        sheet.send("why");
        // Waits on sending, not on the signal, because reported must not fire here and waiting for
        // it would only run into the timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.sending(); }, 20000)) << label.toStdString();
        EXPECT_EQ(reported.count(), 0) << label.toStdString();
        // The chosen reason survives the failure, so the user can send again without picking it
        // anew.
        EXPECT_EQ(sheet.selectedReason(), "Other");
        EXPECT_EQ(lastToast(), "Something went wrong try again later") << label.toStdString();
    }
}
