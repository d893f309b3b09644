#pragma once

#include "core/router/app_router.h"
#include "network/network_fixture.h"
#include "support/test_paths.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

namespace math_workout_test {

inline const QString kSampleUser = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
inline const QString kMathApi = QStringLiteral("/maths/api/");

// The sample world's math host below the main service's own origin, as
// scripts/run serves it: the host is another API whatever its address, so
// the main token must still stay home.
class MathWorkoutTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        env.set("ZOLVANI_MATH_WORKOUT_HOST_URL", (service.baseUrl() + QStringLiteral("/maths")).toUtf8());
        Settings::reload();
        UserDetailsData user;
        user.userId = kSampleUser;
        user.firstName = QStringLiteral("Asha");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        appRouter().resetForTest();
        ToastController::instance().reset();
        // Every toast shown, in order: a new one replaces the last on screen.
        ToastController::instance().attachHost(&toastHost);
        QObject::connect(&ToastController::instance(), &QAbstractItemModel::rowsInserted, &toastHost,
                         [this](const QModelIndex &, int first, int) {
                             shownToasts << ToastController::instance().entries().at(first).message;
                         });
    }
    void TearDown() override
    {
        appRouter().resetForTest();
        ToastController::instance().reset();
        NetworkTest::TearDown();
    }

    QObject toastHost;
    QStringList shownToasts;

    static QString math(const QString &path) { return kMathApi + path; }
    // A page of the result history of a 13-round topic: `rows` rounds scored
    // from `first` on, so pages never repeat a round.
    static fake_api::Reply resultHistoryPage(int first, int rows, bool hasNext)
    {
        QJsonArray data;
        for (int i = first; i < first + rows; ++i)
            data.append(QJsonObject{{"user_id", "u"}, {"difficulty", "Easy"}, {"no_of_questions", "10"},
                                    {"total_questions", 10}, {"attempted_questions", 8}, {"unanswered_questions", 2},
                                    {"score", QString::number(i)}, {"accuracy", "80"},
                                    {"test_request_model", QJsonObject{{"difficulty", "Easy"}, {"no_of_questions", "10"}}},
                                    {"answers", QJsonArray{}}, {"submitted_at", "2026-12-17T10:15:00.000Z"}});
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", data},
                                                 {"pagination", QJsonObject{{"page", 1}, {"limit", 10}, {"total", 13},
                                                                            {"totalPages", 2}, {"hasNext", hasNext},
                                                                            {"hasPrev", false}}}});
    }
    QStringList toasts() const { return shownToasts; }
    static QString topPage()
    {
        const AppRouter::Entry *top = appRouter().topPage();
        return top ? top->built.screen : QString();
    }
    static QVariantMap topProperties()
    {
        const AppRouter::Entry *top = appRouter().topPage();
        return top ? top->built.properties : QVariantMap();
    }
    // Every request that reached the math host carried no token.
    void expectNoTokenOnMathHost() const
    {
        for (const auto &seen : service.requests())
            if (seen.path.startsWith(kMathApi))
                EXPECT_FALSE(seen.hasHeader("Authorization")) << "token sent to " << seen.path.toStdString();
    }
};

} // namespace math_workout_test
