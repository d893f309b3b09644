#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

enum class LogLevel { debug, info, warning, error, fatal };

// The areas of the program, each a logging category of its own
// ("zolvani.network"), so that a developer turns one area's console lines on
// or off with QT_LOGGING_RULES ("zolvani.network.debug=true"). Lines logged
// without an area go to `general` ("zolvani").
enum class LogArea { general, network, store, socket, analytics, ui, engine, router, persistence };

// The levelled logging facade. Development builds print every level to the
// console, release builds warnings and errors (QT_LOGGING_RULES turns the
// others on); an error logged with an error object is also handed to the
// crash reporter, unless the error only says that its page was closed.
class LoggingManager {
public:
    using Sink = std::function<void(LogLevel, const QString &line)>;

    static LoggingManager &getInstance();

    static void logDebug(const QString &message, std::exception_ptr error = nullptr);
    static void logInfo(const QString &message);
    static void logWarning(const QString &message, std::exception_ptr error = nullptr);
    static void logError(const QString &message, std::exception_ptr error = nullptr,
                         const QString &stackTrace = {});
    static void logFatal(const QString &message);
    static void printVeryLongMessage(const QString &text);

    // The same, in an area's category.
    static void logDebug(LogArea area, const QString &message, std::exception_ptr error = nullptr);
    static void logInfo(LogArea area, const QString &message);
    static void logWarning(LogArea area, const QString &message, std::exception_ptr error = nullptr);
    static void logError(LogArea area, const QString &message, std::exception_ptr error = nullptr,
                         const QString &stackTrace = {});
    static void logFatal(LogArea area, const QString &message);

    static const QLoggingCategory &category(LogArea area);

    // Every line also goes to this sink, whatever the logging rules say
    // (tests read what was logged). Returns the previous one.
    static Sink setSink(Sink sink);

    // Text form of a failure for log lines and reports.
    static QString describe(std::exception_ptr error);

    // Sends Qt's and QML's own messages through the scrubber before the
    // handler installed until now (Qt's default one when none) prints them.
    // Installing it again while it is in place changes nothing.
    static void installQtMessageHandler();

    // Whether one of Qt's own lines says that something does not settle: a
    // binding loop, an anchor loop, a polish or layout loop. The handler
    // above logs each such line once per place (the line names its file,
    // line and property), however often the loop repeats.
    static bool isSettleFault(const QString &message);
    // Forgets which places were logged, so the next meeting of each is
    // logged again (each test starts with none).
    static void forgetSettleFaults();

private:
    static void write(LogArea area, LogLevel level, const QString &line);
};

// What the crash-reporting service client would receive. No service is
// configured in this program, so by default every report ends in the guard;
// tests install a recorder to see what would have left the process.
class CrashServiceClient {
public:
    virtual ~CrashServiceClient() = default;
    virtual void recordError(const QString &exceptionText, const QString &stackTrace,
                             const QString &reason) = 0;
    virtual void log(const QString &line) = 0;
    virtual void setCustomKey(const QString &key, const QVariant &value) = 0;
    virtual void setUserIdentifier(const QString &id) = 0;
};

class CrashReporter {
public:
    static void recordError(std::exception_ptr error, const QString &stackTrace,
                            const QString &reason);
    // As recordError, but only for failures that are not expected ones (texts,
    // transport errors of the HTTP client and ApiStatusException are expected).
    static void recordUnexpected(std::exception_ptr error, const QString &stackTrace,
                                 const QString &reason);
    static void recordHttpFailure(const QString &detail, const QString &endpoint,
                                  const QString &kind);
    static void breadcrumb(const QString &category, const QString &message);
    static void setKey(const QString &key, const QVariant &value);
    static void setUserId(const std::optional<QString> &userId);

    // Null means no service (the default). Returns the previous client.
    static CrashServiceClient *setServiceClient(CrashServiceClient *client);

private:
    static void guard(const std::function<void(CrashServiceClient &)> &action);
};

// Removes tokens, signed-URL parameters, credentials, e-mail addresses and
// Indian mobile numbers from every reported text, and bounds its length.
class CrashScrubber {
public:
    static QString scrub(const QString &text);
    static QString clip(const QString &text, int maxLength = 300);
};
