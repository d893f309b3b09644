// Random kills of a student's sitting: a runner answers, pauses and submits a
// skippable three-section test and is killed at a random moment (on a timer,
// when its submission arrives before or after the service records it, while
// the service deletes the paused record, while a pause is saved); the program
// is started again and the student answers the offer of the kept attempt Yes
// or No. Every answer the student gave must be in the one record the service
// holds. ZV_KILL_ROUNDS sets the number of rounds (scripts/attempt-kill-rounds
// runs many by hand).
#include "exam_screen/exam_fixture.h"

#include "persistence/preference_store.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "support/test_paths.h"
#include "test_screen/review_dialog_stage.h"
#include "view_model/test_attempt_submission.h"

#include <QJsonDocument>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <optional>

namespace attempt_rounds_test {

using test_screen::SectionSpec;

QList<SectionSpec> threeSections()
{
    return {{"s-1", "Reasoning", true, 60, 30, {{"q-1", ""}, {"q-2", ""}, {"q-3", ""}}},
            {"s-2", "Quant", true, 60, 30, {{"q-4", ""}, {"q-5", ""}}},
            {"s-3", "English", true, 60, 30, {{"q-6", ""}, {"q-7", ""}, {"q-8", ""}}}};
}

enum class Kill { onTimer, beforeRecorded, afterRecorded, duringDelete, duringPause };

const char *name(Kill kill)
{
    switch (kill) {
    case Kill::onTimer: return "on a timer";
    case Kill::beforeRecorded: return "submission arrived, not recorded";
    case Kill::afterRecorded: return "submission recorded, reply not sent";
    case Kill::duringDelete: return "while the paused record is deleted";
    case Kill::duringPause: return "while a pause is saved";
    }
    return "";
}

// The service's side of one round: what it recorded and the paused record.
struct Held {
    QMutex lock;
    QList<QJsonObject> recorded;
    std::optional<QJsonObject> paused;
    Kill kill = Kill::onTimer;
    bool armed = false;
    QSemaphore arrived, killed;

    // Holds the request until the runner is dead when it is the chosen moment.
    bool holds(Kill at)
    {
        {
            // Told while armed: once the test disarms, an arrival it missed
            // cannot come any more, and every arrival it saw it releases.
            QMutexLocker guard(&lock);
            if (!armed || kill != at) return false;
            armed = false;
            arrived.release();
        }
        killed.acquire();
        return true;
    }
};

} // namespace attempt_rounds_test

using namespace attempt_rounds_test;
using AttemptRounds = exam_screen::ExamStateTest;

TEST_F(AttemptRounds, EveryAnswerIsInTheOneRecordWhereverTheProgramIsKilled)
{
    const int rounds = qEnvironmentVariableIsSet("ZV_KILL_ROUNDS") ? qEnvironmentVariableIntValue("ZV_KILL_ROUNDS") : 30;
    const quint32 firstSeed = qEnvironmentVariableIsSet("ZV_KILL_SEED") ? quint32(qEnvironmentVariableIntValue("ZV_KILL_SEED"))
                                                                        : QRandomGenerator::global()->generate() % 100000;
    serveTest(threeSections());
    Held held;
    service.on("GET", "/api/user-test/get-user-series-attempted-count/u-1/t-1", [&](const fake_api::RecordedRequest &) {
        QMutexLocker guard(&held.lock);
        return Reply::json(QJsonObject{{"state", 200}, {"attempted_count", int(held.recorded.size())}});
    });
    service.on("POST", "/api/user-test/save", [&](const fake_api::RecordedRequest &request) {
        if (held.holds(Kill::beforeRecorded)) return Reply::status(503);
        {
            QMutexLocker guard(&held.lock);
            held.recorded << request.json();
        }
        if (held.holds(Kill::afterRecorded)) return Reply::closeConnection();
        return Reply::json(QJsonObject{{"state", 201}, {"msg", "saved"}}, 201);
    });
    service.on("POST", "/api/user-test/save-pause-test", [&](const fake_api::RecordedRequest &request) {
        {
            QMutexLocker guard(&held.lock);
            held.paused = request.json().value("test_data").toObject();
        }
        if (held.holds(Kill::duringPause)) return Reply::closeConnection();
        return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}});
    });
    service.on("POST", "/api/user-test/resume-test", [&](const fake_api::RecordedRequest &) {
        QMutexLocker guard(&held.lock);
        if (!held.paused) return Reply::json(QJsonObject{{"state", 404}, {"msg", "No pause test data found"}}, 404);
        return Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"user_id", "u-1"}, {"series_id", "t-1"},
                                                            {"package_id", "pkg-1"}, {"test_data", *held.paused}}}});
    });
    service.on("POST", "/api/user-test/save-pause-test-delete", [&](const fake_api::RecordedRequest &) {
        {
            QMutexLocker guard(&held.lock);
            held.paused.reset();
        }
        if (held.holds(Kill::duringDelete)) return Reply::closeConnection();
        return Reply::json(QJsonObject{{"state", 200}, {"msg", "deleted"}});
    });

    const QString preferences = PreferenceStore::instance().filePath();
    int recordedOnce = 0, offeredYes = 0, offeredNo = 0;
    for (int round = 0; round < rounds; ++round) {
        const quint32 seed = firstSeed + quint32(round);
        QRandomGenerator random(seed);
        const Kill kill = Kill(random.bounded(5));
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", killed " << name(kill));
        {
            QMutexLocker guard(&held.lock);
            held.recorded.clear();
            held.paused.reset();
            held.kill = kill;
            held.armed = true;
        }
        for (const QString &key : PreferenceStore::instance().keys())
            if (key.startsWith("testSubmit:") || key.startsWith("testAttempt:") || key.startsWith("testResume:"))
                PreferenceStore::instance().remove(key);

        QProcess runner;
        QByteArray printed;
        QObject::connect(&runner, &QProcess::readyReadStandardOutput, [&] { printed += runner.readAllStandardOutput(); });
        runner.start(test_paths::binary("/" ZV_ROUNDS_RUNNER),
                     {preferences, sandbox.file("secrets"), QString::number(seed)});
        ASSERT_TRUE(runner.waitForStarted(10000));
        if (kill == Kill::onTimer) {
            const int after = int(random.bounded(1500));
            (void)QTest::qWaitFor([&] { return runner.state() == QProcess::NotRunning; }, after);
        } else {
            // The chosen moment may never come (no pause in this sitting):
            // then the runner is killed once it is done.
            (void)QTest::qWaitFor([&] {
                return held.arrived.available() > 0 || printed.contains("submitted")
                       || runner.state() == QProcess::NotRunning;
            }, 20000);
        }
        runner.kill();
        runner.waitForFinished(10000);
        printed += runner.readAllStandardOutput();
        {
            QMutexLocker guard(&held.lock);
            held.armed = false;
        }
        if (held.arrived.tryAcquire()) held.killed.release();
        // What the student gave, the last choice per question.
        QHash<QString, QString> given;
        for (const QByteArray &line : printed.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 4 && words.at(0) == "answer")
                given.insert(words.at(1) + "/" + words.at(2), QString::fromLatin1(words.at(3)));
        }

        // The program starts again on what the killed one left on the disk.
        PreferenceStore::setFilePath(preferences);
        UserDataHelper::resetInstance();
        auto next = startedExam();
        ASSERT_FALSE(next->hasError()) << next->errorMessage().toStdString();
        delays->advance(600);
        QSignalSpy closed(next.get(), &StartTestScreenTestRankingState::closeRequested);
        std::optional<test_screen::ReviewDialogStage> review;
        int before;
        {
            QMutexLocker guard(&held.lock);
            before = int(held.recorded.size());
        }
        bool sent = true;
        if (next->hasPendingSubmission() && random.bounded(2) == 0) {
            ++offeredYes;
            next->submitPending();
        } else if (before == 0 || next->hasPendingSubmission()) {
            if (next->hasPendingSubmission()) {
                ++offeredNo;
                next->dismissPendingSubmission();
            }
            review.emplace(*next);
            review->pressSubmit();
        } else {
            sent = false;
        }
        // Every send of this round ends in it.
        if (sent) EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() > 0 || (review && review->sendEnded()); }, 20000));
        // A recorded attempt's paused record is deleted again on opening; that
        // request must not reach the next round's service.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !TestAttemptSubmission::isSubmitted(next->submitRequest(false)); }, 20000));
        QMutexLocker guard(&held.lock);
        ASSERT_EQ(held.recorded.size(), 1) << "one attempt, one record; the runner printed:\n" << printed.toStdString();
        ++recordedOnce;
        QHash<QString, QString> inRecord;
        const QJsonObject body = held.recorded.at(0);
        QStringList sectionIds;
        for (const SectionSpec &s : threeSections()) sectionIds << s.id;
        for (const QJsonValue &value : body.value("allAnswerData").toArray()) {
            const QJsonObject row = value.toObject();
            const int section = int(sectionIds.indexOf(row.value("sec_id").toString()));
            const QList<SectionSpec> sections = threeSections();
            int question = -1;
            for (int q = 0; q < sections.at(section).questions.size(); ++q)
                if (sections.at(section).questions.at(q).id == row.value("q_id").toString()) question = q;
            inRecord.insert(QStringLiteral("%1/%2").arg(section).arg(question), row.value("q_ans").toString());
        }
        SCOPED_TRACE(testing::Message() << "the runner printed:\n" << printed.toStdString() << "\nthe record: "
                                        << QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString());
        for (auto it = given.begin(); it != given.end(); ++it) {
            if (it.value() == "0") EXPECT_FALSE(inRecord.contains(it.key())) << it.key().toStdString();
            else EXPECT_EQ(inRecord.value(it.key()), it.value()) << "question " << it.key().toStdString();
        }
    }
    std::printf("kill rounds: %d, each recorded once: %d; offers answered Yes %d, No %d (first seed %u)\n", rounds,
                recordedOnce, offeredYes, offeredNo, firstSeed);
}
