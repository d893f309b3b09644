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

struct Part {
    QString name;
    QString fileName; // empty for a plain field
    QString contentType;
    QByteArray body;
};

// The parts of a multipart/form-data body, in the order they were sent.
inline QList<Part> partsOf(const fake_api::RecordedRequest &request)
{
    QList<Part> parts;
    const QString type = request.header(QStringLiteral("content-type"));
    const qsizetype at = type.indexOf(QLatin1String("boundary="));
    if (at < 0) return parts;
    QByteArray boundary = type.mid(at + 9).toUtf8();
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = request.body.indexOf(delimiter);
    while (pos >= 0) {
        qsizetype start = pos + delimiter.size();
        if (request.body.mid(start, 2) == "--") break;
        start += 2; // CRLF
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, start);
        if (next < 0) break;
        const QByteArray raw = request.body.mid(start, next - start);
        const qsizetype split = raw.indexOf("\r\n\r\n");
        Part part;
        const QList<QByteArray> headers = raw.left(split).split('\n');
        for (QByteArray header : headers) {
            header = header.trimmed();
            const QByteArray lower = header.toLower();
            if (lower.startsWith("content-type:")) part.contentType = QString::fromUtf8(header.mid(13).trimmed());
            if (lower.startsWith("content-disposition:")) {
                const auto value = [&](const QByteArray &key) {
                    const qsizetype k = header.indexOf(key + "=\"");
                    if (k < 0) return QString();
                    const qsizetype begin = k + key.size() + 2;
                    return QString::fromUtf8(header.mid(begin, header.indexOf('"', begin) - begin));
                };
                part.name = value(" name");
                if (part.name.isEmpty()) part.name = value(";name");
                part.fileName = value("filename");
            }
        }
        part.body = raw.mid(split + 4);
        parts << part;
        pos = next + 2;
    }
    return parts;
}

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
        return QTest::qWaitFor([&] { return shownToasts.contains(text); }, 5000);
    }
};

} // namespace notes_fixture
