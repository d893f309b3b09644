// Submits a finished attempt of the test "t-1" (package "pkg-1") as the
// program does, against the service named by ZOLVANI_API_HOST_URL, with the
// preference file at argv[1] and the secret folder at argv[2]; prints the
// body it sends, then waits for the reply until it is killed.
#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "persistence/preference_store.h"
#include "persistence/secret_store.h"
#include "persistence/user_data_helper.h"
#include "view_model/test_attempt_submission.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <cstdio>

namespace attempt_submitter {

TestSubmitRequest finishedAttempt()
{
    TestSubmitRequest request;
    request.testId = QStringLiteral("t-1");
    request.packageId = QStringLiteral("pkg-1");
    request.testType = QStringLiteral("mock-test");
    request.attemptToken = QStringLiteral("submitter");
    QList<SectionPtr> sections;
    for (int s = 1; s <= 2; ++s) {
        auto section = std::make_shared<GetTestSeriesSectionListMongo>();
        section->sectionId = QStringLiteral("s-%1").arg(s);
        section->sectionName = QStringLiteral("Section %1").arg(s);
        section->seriesTime = 60;
        section->isAttempted = true;
        for (int n = 1; n <= 3; ++n) {
            auto q = std::make_shared<AllQuestionMongo>();
            q->id = QStringLiteral("q-%1-%2").arg(s).arg(n);
            q->topicId = QStringLiteral("topic");
            q->isVisited = true;
            q->isAnswered = n != 3;
            q->answeredIndex = n != 3 ? QString::number(n) : QStringLiteral("0");
            q->questionTime = 10 * s + n;
            section->questionList << q;
        }
        sections << section;
    }
    request.model.state = 200;
    request.model.dataList = SectionList(sections);
    return request;
}

QCoro::Task<> run()
{
    co_await ApiManager::getInstance().ready();
    const TestSubmitRequest request = finishedAttempt();
    std::printf("%s\n", TestAttemptSubmission::body(request, QStringLiteral("u-1")).toJson().constData());
    std::fflush(stdout);
    const QString result = co_await TestAttemptSubmission::submit(request);
    std::printf("result %s\n", qPrintable(result));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace attempt_submitter

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    PreferenceStore::setFilePath(QString::fromLocal8Bit(argv[1]));
    SecretStore::configure(SecretStore::Backend::file, QString::fromLocal8Bit(argv[2]));
    Settings::reload();
    attempt_submitter::run();
    return app.exec();
}
