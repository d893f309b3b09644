#pragma once

// The notes service on the loopback fake (its own host setting pointed at
// it), the real playback element playing the loopback HLS stream, and a
// helper to read multipart bodies part by part.
#include "network/network_fixture.h"
#include "repository/course_repository.h"
#include "response/notes_records.h"
#include "utils/playback/playback_state.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "video/signed_hls_server.h"

#include <QJsonArray>
#include <QMutex>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace notes_fixture {

using Part = fake_api::RecordedRequest::FormPart;

// The parts of a multipart/form-data request by name. (The loopback server
// hands them over by name, so the order on the wire is not seen here.)
inline QHash<QString, Part> partsOf(const fake_api::RecordedRequest &request) { return request.formParts; }

inline QJsonObject noteJson(const QString &id, const QJsonObject &extra = {})
{
    QJsonObject note{{"userId", "u-1"},
                     {"classId", "c1"},
                     {"createdAt", "2026-03-01T10:05:00.000Z"},
                     {"updatedAt", "2026-03-01T10:05:00.000Z"},
                     {"id", id},
                     {"content", "Note " + id}};
    for (auto it = extra.begin(); it != extra.end(); ++it) note.insert(it.key(), it.value());
    return note;
}

class NotesTest : public network_test::NetworkTest {
protected:
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    std::unique_ptr<signed_hls::SignedHlsServer> media;
    std::unique_ptr<AppropriateVideoPlayerState> player;

    void SetUp() override
    {
        NetworkTest::SetUp();
        env.set("ZOLVANI_AUDIO_OUTPUT", "null");
        env.set("ZOLVANI_CLASS_NOTES_URL", service.baseUrl().toUtf8());
        Settings::reload();
        CourseRepository::getInstance().clearPrefetched();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        QObject::connect(&ToastController::instance(), &ToastController::countChanged, &toastHost, [this] {
            for (const auto &e : ToastController::instance().entries())
                if (!seenToasts.contains(e.id)) {
                    seenToasts.insert(e.id);
                    shownToasts << e.message;
                }
        });
    }
    void TearDown() override
    {
        player.reset();
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        CourseRepository::getInstance().clearPrefetched();
        NetworkTest::TearDown();
    }

    static QString notesPath(const QString &classId = QStringLiteral("c1"))
    {
        return QStringLiteral("/api/v1/room/") + classId + QStringLiteral("/notes");
    }

    // The class video playing on the loopback stream, past `seconds`.
    void startPlayer(double seconds = 1.0)
    {
        media = std::make_unique<signed_hls::SignedHlsServer>(service, [this] { return clock.now().toSecsSinceEpoch(); });
        player = std::make_unique<AppropriateVideoPlayerState>();
        player->setClock(&clock);
        player->setProperty("classId", QStringLiteral("c1"));
        player->setProperty("courseId", QStringLiteral("course-1"));
        player->setVideoUrlArgument(QStringLiteral("https://classes.test/c1"));
        player->componentComplete();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return player->controller() && player->controller()->isPlaying() && player->controller()->position() > seconds; },
            20000));
    }

    QObject toastHost;
    QSet<int> seenToasts;
    QStringList shownToasts; // every toast of this test, in order

    bool toastShown(const QString &text) const
    {
        return QTest::qWaitFor([&] { return shownToasts.contains(text); }, 10000);
    }
};

} // namespace notes_fixture
