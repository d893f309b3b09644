// A loop that Qt only warns about (a binding, an anchor or a layout that
// does not settle) fails the test that meets it, and the program logs it
// once per place however often it repeats.
#include "utils/logging/logging_manager.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each width change runs the loop once more at the same place.
const QByteArray loopingItem = R"(
import QtQuick
Item {
    property int turns: 0
    width: height + turns
    height: width
}
)";

std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &qml, const char *url)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QString::fromLatin1(url)));
    return std::unique_ptr<QObject>(component.create());
}

void meetLoopThrice()
{
    QQmlEngine engine;
    const auto item = create(engine, loopingItem, "qrc:/test/Looping.qml");
    for (int turn = 1; turn <= 2; ++turn) item->setProperty("turns", turn);
}

QStringList programLines;

void meetLoopThriceInTheProgram()
{
    LoggingManager::installQtMessageHandler();
    const auto previousSink = LoggingManager::setSink([](LogLevel level, const QString &line) {
        if (level == LogLevel::warning) programLines << line;
    });
    meetLoopThrice();
    LoggingManager::setSink(previousSink);
}

} // namespace

TEST(SettleFaults, QtsOwnLoopLinesAreKnownAndOthersAreNot)
{
    for (const char *line : {
             R"(qrc:/qt/qml/Zolvani/A.qml:12:5: QML Column: Binding loop detected for property "height")",
             "qrc:/qt/qml/Zolvani/A.qml:3:1: QML Item: Possible anchor loop detected on fill.",
             "qrc:/qt/qml/Zolvani/A.qml:3:1: QML Item: possible QQuickItem::polish() loop",
             "Qt Quick Layouts: Polish loop detected. Aborting after two iterations.",
             "Qt Quick Layouts: Detected recursive rearrange. Aborting after two iterations.",
         })
        EXPECT_TRUE(LoggingManager::isSettleFault(QString::fromLatin1(line))) << line;
    for (const char *line : {"qrc:/qt/qml/Zolvani/A.qml:12: TypeError: Cannot read property 'x' of null",
                             "QML Item: the loop ends here"})
        EXPECT_FALSE(LoggingManager::isSettleFault(QString::fromLatin1(line))) << line;
}

TEST(SettleFaults, ALoopQtWarnsAboutFailsTheTestOnceWhateverItsTurns)
{
    EXPECT_NONFATAL_FAILURE(meetLoopThrice(), "Binding loop detected for property");
}

TEST(SettleFaults, TheProgramLogsALoopOnceForItsPlace)
{
    // The handler in place before the program's, read by putting it back.
    const QtMessageHandler original = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(original);
    programLines.clear();
    // The program's one line still reaches the test, which fails once.
    EXPECT_NONFATAL_FAILURE(meetLoopThriceInTheProgram(), "Does not settle");
    qInstallMessageHandler(original);
    ASSERT_EQ(programLines.filter(QStringLiteral("Binding loop detected")).size(), 1) << programLines.join('\n').toStdString();
    EXPECT_TRUE(programLines.first().contains(QLatin1String("qrc:/test/Looping.qml"))) << "the line names its place";
}
