/*
 * Sends text and failures through CrashScrubber, CrashReporter and LoggingManager and checks what
 * comes out at the crash service client, the log sink and Qt's message handler. Secrets must
 * already read [Filtered] at each of those ends. The client, the sink, the handler and Qt's filter
 * rules are process-wide, so tests that replace them put the old state back, mostly before
 * checking results. Qt's filter rules thin out the console lines only; the sink still gets every
 * line.
 */
#include "network/failures.h"
#include "utils/logging/logging_manager.h"

#include <gtest/gtest.h>

namespace {

struct ScrubCase {
    const char *name;
    QString input;
    QString expected;
};

class ScrubTest : public testing::TestWithParam<ScrubCase> {};

TEST_P(ScrubTest, RemovesSecretsAndPersonalData)
{
    EXPECT_EQ(CrashScrubber::scrub(GetParam().input), GetParam().expected);
}

// Each pattern removes the value and keeps what surrounds it: the query goes but "#t=5" stays,
// expires stops at "&", and the JSON keeps its quotes. A mobile number is ten digits standing
// alone, so 9876543210 is replaced, with its +91 if present, while 5876543210, an eleven-digit run
// and digits glued to a letter are left as they are.
INSTANTIATE_TEST_SUITE_P(
    Scrubber, ScrubTest,
    testing::Values(
        ScrubCase{"BearerHeader", "Authorization: Bearer abc.DEF-123_x~+/==", "Authorization: Bearer [Filtered]"},
        ScrubCase{"QueryAndFragment", "see https://cdn.example.com/v/a.m3u8?sig=1&x=2#t=5 now",
                  "see https://cdn.example.com/v/a.m3u8?[Filtered]#t=5 now"},
        ScrubCase{"ExpiresStopsAtAmpersand", "path/a.ts expires=1712345678&quality=hd",
                  "path/a.ts expires=[Filtered]&quality=hd"},
        ScrubCase{"JsonAccessToken", R"({"access_token" : "s3cr3t", "x": 1})",
                  R"({"access_token" : "[Filtered]", "x": 1})"},
        ScrubCase{"BcdnSegment", "/bcdn_token=abc123/video.m3u8", "/bcdn_token=[Filtered]/video.m3u8"},
        ScrubCase{"Jwt", "t eyJhbGciOi.eyJzdWIiOjF9.sig_- end", "t [Filtered] end"},
        ScrubCase{"Email", "mail a.b+c@example.co.in please", "mail [Filtered] please"},
        ScrubCase{"MobileBetweenBlanks", "call 9876543210 now", "call [Filtered] now"},
        ScrubCase{"MobileWithPrefix", "call +91 9876543210 now", "call [Filtered] now"},
        ScrubCase{"TenDigitsStartingWith5", "id 5876543210 ok", "id 5876543210 ok"},
        ScrubCase{"ElevenDigits", "id 98765432101 ok", "id 98765432101 ok"},
        ScrubCase{"GluedToLetters", "id x9876543210 ok", "id x9876543210 ok"},
        ScrubCase{"Empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The ellipsis comes on top of the limit: 300 characters pass unchanged, while 301 are cut to 300
// plus U+2026. A newline turns into one space, so "a\nb" keeps its length.
TEST(Clip, BoundsLengthAfterFlatteningLines)
{
    const QString exact(300, QLatin1Char('a'));
    EXPECT_EQ(CrashScrubber::clip(exact), exact);
    const QString longer = exact + QLatin1Char('b');
    EXPECT_EQ(CrashScrubber::clip(longer), exact + QChar(0x2026));
    EXPECT_EQ(CrashScrubber::clip("a\nb"), "a b");
    EXPECT_EQ(CrashScrubber::clip(QString(150, 'x') + "\n" + QString(150, 'y')).size(), 301);
}

// Records what would have reached the crash-reporting service.
struct RecordingClient : CrashServiceClient {
    QStringList errors, reasons, lines;
    QVariantMap keys;
    QString userId;
    // Adds to both lists in step, so errors[i] and reasons[i] belong to the same report. The
    // unnamed second argument is not kept.
    void recordError(const QString &text, const QString &, const QString &reason) override
    {
        errors << text;
        reasons << reason;
    }
    void log(const QString &line) override { lines << line; }
    // A key set twice keeps its last value.
    void setCustomKey(const QString &key, const QVariant &value) override { keys[key] = value; }
    void setUserIdentifier(const QString &id) override { userId = id; }
};

class CrashReporterTest : public testing::Test {
protected:
    void SetUp() override
    {
        CrashReporter::setServiceClient(&client);
        // setSink hands back the sink it replaces, which TearDown needs to restore it.
        previousSink = LoggingManager::setSink([this](LogLevel level, const QString &line) {
            logged.append({level, line});
        });
    }
    void TearDown() override
    {
        // The client is a member and the sink lambda captures this, and googletest destroys the
        // fixture after each test. Both must be detached here, or later logging would reach a dead
        // object.
        CrashReporter::setServiceClient(nullptr);
        LoggingManager::setSink(previousSink);
    }
    RecordingClient client;
    QList<QPair<LogLevel, QString>> logged;
    LoggingManager::Sink previousSink;
};

// Key text has a tighter limit than clip() shows above: 250 characters become 200 plus the
// ellipsis. A bool stays a bool instead of turning into text.
TEST_F(CrashReporterTest, SetKeyPassesFlagsAndClipsText)
{
    CrashReporter::setKey("flag", true);
    CrashReporter::setKey("text", QString(250, 'k'));
    EXPECT_EQ(client.keys["flag"], QVariant(true));
    EXPECT_EQ(client.keys["text"].toString(), QString(200, 'k') + QChar(0x2026));
}

// A status failure, a shown text failure and a connection timeout are ordinary outcomes, so
// recordUnexpected drops them. A logic_error gets through, with the number in its text filtered.
TEST_F(CrashReporterTest, ExpectedFailuresAreNotReportedAsUnexpected)
{
    CrashReporter::recordUnexpected(std::make_exception_ptr(ApiStatusException(500, "x")), {}, "r");
    CrashReporter::recordUnexpected(std::make_exception_ptr(TextFailure("Something went wrong")), {}, "r");
    CrashReporter::recordUnexpected(
        std::make_exception_ptr(TransportError(TransportErrorKind::connectionTimeout, "t")), {}, "r");
    EXPECT_TRUE(client.errors.isEmpty());
    CrashReporter::recordUnexpected(std::make_exception_ptr(std::logic_error("boom 9876543210")), {}, "why");
    // An ASSERT, since indexing an empty list on the next line would be invalid.
    ASSERT_EQ(client.errors.size(), 1);
    EXPECT_EQ(client.errors[0], "boom [Filtered]");
}

// An empty TextFailure is one of the shapes failures::isPageLeft accepts. The line drops to debug
// level although logError was called, and no report is sent.
TEST_F(CrashReporterTest, LogErrorOfAClosedPageIsOnlyADebugLine)
{
    LoggingManager::logError("load course", std::make_exception_ptr(TextFailure("")));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].first, LogLevel::debug);
    EXPECT_EQ(logged[0].second, "load course: cancelled, its page was closed");
    EXPECT_TRUE(client.errors.isEmpty());
}

// The message alone still gives a line at error level. With an exception there is also a report,
// and the message becomes its reason.
TEST_F(CrashReporterTest, LogErrorReportsOnlyWithAnErrorObject)
{
    LoggingManager::logError("no object");
    EXPECT_TRUE(client.errors.isEmpty());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].first, LogLevel::error);

    LoggingManager::logError("with object", std::make_exception_ptr(std::runtime_error("bad")));
    ASSERT_EQ(client.errors.size(), 1);
    EXPECT_EQ(client.reasons[0], "with object");
}

// The report is put together as "HTTP", the kind, the path and then the error text, which differs
// from the argument order. The query "?x=1" survives on this relative path, whereas the breadcrumb
// test below loses the query of a full https address.
TEST_F(CrashReporterTest, HttpFailureKeyAndTexts)
{
    CrashReporter::recordHttpFailure("TimeoutException after 30s", "courses/by-id-2?x=1", "timeout");
    ASSERT_EQ(client.errors.size(), 1);
    EXPECT_EQ(client.errors[0], "HTTP timeout: courses/by-id-2?x=1 TimeoutException after 30s");
    EXPECT_EQ(client.reasons[0], "courses/by-id-2?x=1 failed (timeout)");
}

TEST_F(CrashReporterTest, BreadcrumbsAreScrubbedAndClipped)
{
    CrashReporter::breadcrumb("nav", "open https://x.example/p?token=abc");
    ASSERT_EQ(client.lines.size(), 1);
    EXPECT_EQ(client.lines[0], "nav: open https://x.example/p?[Filtered]");
}

// Text values are scrubbed as well as clipped, and the words around a secret are kept.
TEST_F(CrashReporterTest, KeysCarryNoSecret)
{
    CrashReporter::setKey("link", QStringLiteral("https://x.example/p?token=s3cr3t"));
    CrashReporter::setKey("phone", QStringLiteral("signed in as 9876543210"));
    EXPECT_EQ(client.keys["link"].toString(), "https://x.example/p?[Filtered]");
    EXPECT_EQ(client.keys["phone"].toString(), "signed in as [Filtered]");
}

// With no client set, each call has to return without using one. The test passes by reaching its
// end.
TEST(CrashReporterWithoutService, DropsEverythingSilently)
{
    CrashReporter::setServiceClient(nullptr);
    CrashReporter::recordError(std::make_exception_ptr(std::runtime_error("x")), {}, "r");
    CrashReporter::setKey("k", "v");
    CrashReporter::setUserId(QString("u1"));
    SUCCEED();
}

TEST(LoggingManager, NeverWritesASecretToALine)
{
    QStringList lines;
    auto previous = LoggingManager::setSink([&](LogLevel, const QString &line) { lines << line; });
    LoggingManager::logInfo("Authorization: Bearer abcdef");
    // Restored before the ASSERT, which returns early on failure and would leave a sink that
    // refers to the destroyed local list.
    LoggingManager::setSink(previous);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], "Authorization: Bearer [Filtered]");
}

} // namespace

namespace logging_area_test {

// One line as it reached Qt's message handler.
struct ConsoleLine {
    QString category;
    QtMsgType type;
    QString text;
};

// Qt takes its message handler as a plain function pointer, which cannot capture a local list, so
// the lines gather in this static one. It outlives each test, so every user clears it first.
QList<ConsoleLine> &consoleLines()
{
    static QList<ConsoleLine> lines;
    return lines;
}

void recordConsoleLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    consoleLines().append({QString::fromLatin1(context.category), type, text});
}

struct Logged {
    LogArea area;
    LogLevel level;
    QString text;
};

struct AreaRuleCase {
    const char *name;
    // Qt's filter rule format, one category.type=bool per line. An empty string restores the
    // defaults.
    QString rules;
    QList<Logged> logged;
    // The categories of the console lines, in order.
    QStringList console;
};

class AreaRuleTest : public testing::TestWithParam<AreaRuleCase> {
protected:
    // The rules apply to the whole process and would otherwise silence areas in later tests.
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }
};

// Maps a level to the LoggingManager method of that name, in the form that takes an area. logFatal
// has to return like the others, because LogLevels carries on after calling it.
void logOne(const Logged &line)
{
    switch (line.level) {
    case LogLevel::debug: LoggingManager::logDebug(line.area, line.text); break;
    case LogLevel::info: LoggingManager::logInfo(line.area, line.text); break;
    case LogLevel::warning: LoggingManager::logWarning(line.area, line.text); break;
    case LogLevel::error: LoggingManager::logError(line.area, line.text); break;
    case LogLevel::fatal: LoggingManager::logFatal(line.area, line.text); break;
    }
}

TEST_P(AreaRuleTest, RulesTurnAnAreasLinesOnAndOffButTheSinkSeesThemAll)
{
#ifdef NDEBUG
    GTEST_SKIP() << "release builds print no console lines";
#endif
    // The rules, the sink and the handler must all be in place before the first line is logged.
    // The sink and the handler go back before the checks, so the early return of an ASSERT cannot
    // leave them installed.
    QLoggingCategory::setFilterRules(GetParam().rules);
    QStringList sunk;
    const auto previousSink = LoggingManager::setSink([&](LogLevel, const QString &line) { sunk << line; });
    consoleLines().clear();
    const QtMessageHandler previousHandler = qInstallMessageHandler(recordConsoleLine);
    for (const Logged &line : GetParam().logged) logOne(line);
    qInstallMessageHandler(previousHandler);
    LoggingManager::setSink(previousSink);

    QStringList categories;
    for (const ConsoleLine &line : consoleLines()) {
        categories << line.category;
        EXPECT_FALSE(line.text.contains(QLatin1String("s3cr3t"))) << line.text.toStdString();
    }
    EXPECT_EQ(categories, GetParam().console);
    // Compared with the number of lines logged, not printed: OneAreaOff logs three, prints two and
    // must still sink three.
    ASSERT_EQ(sunk.size(), GetParam().logged.size()) << "the sink missed a line";
    for (const QString &line : sunk) EXPECT_FALSE(line.contains(QLatin1String("s3cr3t"))) << line.toStdString();
}

// "zolvani.*" covers the areas but not the bare "zolvani" category, so OnlyOneAreaOn still prints
// the general line. Its second rule wins for analytics because Qt lets a later matching rule
// override an earlier one. A rule ending in .debug leaves warnings and errors of that area alone,
// hence two network lines in DebugOffKeepsWarnings.
INSTANTIATE_TEST_SUITE_P(
    Areas, AreaRuleTest,
    testing::Values(
        AreaRuleCase{"NoRulesShowEveryArea", QString(),
                     {{LogArea::network, LogLevel::debug, "n"}, {LogArea::store, LogLevel::debug, "s"},
                      {LogArea::general, LogLevel::debug, "g"}},
                     {"zolvani.network", "zolvani.store", "zolvani"}},
        AreaRuleCase{"OneAreaOff", "zolvani.network.debug=false",
                     {{LogArea::network, LogLevel::debug, "token=s3cr3t"}, {LogArea::socket, LogLevel::debug, "s"},
                      {LogArea::general, LogLevel::debug, "g"}},
                     {"zolvani.socket", "zolvani"}},
        AreaRuleCase{"OnlyOneAreaOn", "zolvani.*.debug=false\nzolvani.analytics.debug=true",
                     {{LogArea::network, LogLevel::debug, "n"}, {LogArea::analytics, LogLevel::debug, "a"},
                      {LogArea::store, LogLevel::debug, "s"}, {LogArea::general, LogLevel::debug, "g"}},
                     {"zolvani.analytics", "zolvani"}},
        AreaRuleCase{"DebugOffKeepsWarnings", "zolvani.network.debug=false",
                     {{LogArea::network, LogLevel::debug, "n"}, {LogArea::network, LogLevel::warning, "w"},
                      {LogArea::network, LogLevel::error, "password=s3cr3t"}},
                     {"zolvani.network", "zolvani.network"}},
        AreaRuleCase{"LinesWithoutAnAreaFollowTheGeneralCategory", "zolvani.debug=false",
                     {{LogArea::general, LogLevel::debug, "g"}, {LogArea::engine, LogLevel::debug, "e"}},
                     {"zolvani.engine"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A secret reaches neither the sink nor the console at any level, whether
// the level is on (a developer's build) or off (a release build's debug and
// info lines), and the sink still takes every line.
TEST(LogLevels, NoLevelWritesASecretAnywhere)
{
    // The second set needs its own "zolvani" entries, as the wildcard does not reach the general
    // category.
    for (const QString &rules : {QString(), QStringLiteral("zolvani.*.debug=false\nzolvani.*.info=false\nzolvani.debug=false\nzolvani.info=false")}) {
        SCOPED_TRACE(rules.toStdString());
        QLoggingCategory::setFilterRules(rules);
        QStringList sunk;
        const auto previousSink = LoggingManager::setSink([&](LogLevel, const QString &line) { sunk << line; });
        consoleLines().clear();
        const QtMessageHandler previousHandler = qInstallMessageHandler(recordConsoleLine);
        const QList<LogLevel> levels{LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error, LogLevel::fatal};
        // The text carries the secret twice, as a query value and as a bearer token, so both
        // patterns must work on one line.
        for (LogLevel level : levels)
            logOne({LogArea::network, level, QStringLiteral("GET /me?token=s3cr3t Authorization: Bearer s3cr3t")});
        qInstallMessageHandler(previousHandler);
        LoggingManager::setSink(previousSink);
        QLoggingCategory::setFilterRules(QString());
        // Five lines are expected in each pass, even when the rules switch debug and info off.
        EXPECT_EQ(sunk.size(), levels.size()) << "the sink missed a line";
        // as_const keeps the range loop from detaching Qt's implicitly shared list.
        for (const QString &line : std::as_const(sunk)) EXPECT_FALSE(line.contains(QLatin1String("s3cr3t"))) << line.toStdString();
        for (const ConsoleLine &line : std::as_const(consoleLines()))
            EXPECT_FALSE(line.text.contains(QLatin1String("s3cr3t"))) << line.text.toStdString();
    }
}

TEST(LogAreas, TheFormWithoutAnAreaGoesToTheGeneralCategory)
{
    consoleLines().clear();
    const QtMessageHandler previousHandler = qInstallMessageHandler(recordConsoleLine);
    LoggingManager::logWarning(QStringLiteral("plain"));
    // Put back before the ASSERT below can leave the test.
    qInstallMessageHandler(previousHandler);
#ifndef NDEBUG
    // Checked in debug builds only, since release builds print no console lines. The category name
    // below holds in both.
    ASSERT_EQ(consoleLines().size(), 1);
    EXPECT_EQ(consoleLines()[0].category, QStringLiteral("zolvani"));
    EXPECT_EQ(consoleLines()[0].type, QtWarningMsg);
#endif
    EXPECT_EQ(QString::fromLatin1(LoggingManager::category(LogArea::persistence).categoryName()),
              QStringLiteral("zolvani.persistence"));
}

} // namespace logging_area_test
