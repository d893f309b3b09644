// A process of its own: the sleep watch is the process's one, and this road
// must find it not yet started.
#include "core/router/pending_links.h"
#include "support/program_fixture.h"
#include "utils/provider/system_sleep.h"
#include "view_model/test_ranking_screen_state.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>

namespace sleep_watch_road_test {

// A message bus of the test's own, standing in for the system bus, and a
// login manager on it that announces sleep as logind does.
class PrivateSystemBus {
public:
    PrivateSystemBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(10000)) return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {}
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (m_address.isEmpty()) return;
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
        m_logind = QDBusConnection::connectToBus(m_address, QStringLiteral("test-logind"));
        m_ready = m_logind.isConnected() && m_logind.registerService(QStringLiteral("org.freedesktop.login1"));
    }
    ~PrivateSystemBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("test-logind"));
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    bool ready() const { return m_ready; }
    bool announce(bool goingToSleep)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal << goingToSleep;
        return m_logind.send(signal);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QDBusConnection m_logind{QString()};
    bool m_ready = false;
};

class SleepWatch : public program_fixture::ProgramTest {};

// A window first shown late (started hidden, or on another desktop) opens the
// test its link names once it shows: the machine's sleep is caught during
// that first attempt, right after the start.
TEST_F(SleepWatch, ATestOpenedByALinkInAWindowShownLateCatchesASleep)
{
    PrivateSystemBus bus;
    ASSERT_TRUE(bus.ready()) << "no private message bus";
    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_TRUE(PendingLinks::instance().offer(
        service.baseUrl() + QStringLiteral("/start-test-ranking-old/ssc-cgl-tier1-mock-01?packageId=ssc-cgl-pack")));
    view = std::make_unique<QQuickView>();
    view->resize(480, 820);
    app_entry::run(*view);
    ASSERT_TRUE(view->rootObject()) << "the root screen did not load";
    QCoreApplication::processEvents();
    view->show();
    StartTestScreenTestRankingState *test = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        test = currentPage() ? currentPage()->findChild<StartTestScreenTestRankingState *>(QStringLiteral("testState")) : nullptr;
        return test && !test->isLoading();
    }, 30000)) << appRouter().currentRouteName().toStdString();
    ASSERT_TRUE(test->isQuestionAvailable());
    ASSERT_FALSE(SystemSleep::instance().asleep());
    // The program's subscription reaches the bus on the bus's own time: the
    // announcement is made until it is heard (a repeated one changes nothing).
    EXPECT_TRUE(waitUntil([&] { return bus.announce(true) && SystemSleep::instance().asleep(); }, 20000))
        << "the sleep went unseen";
    EXPECT_TRUE(waitUntil([&] { return bus.announce(false) && !SystemSleep::instance().asleep(); }, 20000));
}

} // namespace sleep_watch_road_test
