#include "utils/logging/logging_manager.h"

#include "utils/logging/logged_failure.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <cstdio>
#include <typeinfo>

// A release build prints the program's warnings and errors; its debug and
// info lines are there for whoever turns them on with QT_LOGGING_RULES.
#ifdef NDEBUG
#define ZV_LOG_DEFAULT_SEVERITY QtWarningMsg
#else
#define ZV_LOG_DEFAULT_SEVERITY QtDebugMsg
#endif
Q_LOGGING_CATEGORY(lcZolvani, "zolvani", ZV_LOG_DEFAULT_SEVERITY)
Q_LOGGING_CATEGORY(lcZolvaniNetwork, "zolvani.network", ZV_LOG_DEFAULT_SEVERITY)
Q_LOGGING_CATEGORY(lcZolvaniStore, "zolvani.store", ZV_LOG_DEFAULT_SEVERITY)
Q_LOGGING_CATEGORY(lcZolvaniSocket, "zolvani.socket", ZV_LOG_DEFAULT_SEVERITY)
Q_LOGGING_CATEGORY(lcZolvaniAnalytics, "zolvani.analytics", ZV_LOG_DEFAULT_SEVERITY)
Q_LOGGING_CATEGORY(lcZolvaniUi, "zolvani.ui", ZV_LOG_DEFAULT_SEVERITY)
Q_LOGGING_CATEGORY(lcZolvaniEngine, "zolvani.engine", ZV_LOG_DEFAULT_SEVERITY)
Q_LOGGING_CATEGORY(lcZolvaniRouter, "zolvani.router", ZV_LOG_DEFAULT_SEVERITY)
Q_LOGGING_CATEGORY(lcZolvaniPersistence, "zolvani.persistence", ZV_LOG_DEFAULT_SEVERITY)

namespace {

LoggingManager::Sink &sink()
{
    static LoggingManager::Sink s;
    return s;
}

CrashServiceClient *&serviceClient()
{
    static CrashServiceClient *client = nullptr;
    return client;
}

QString levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QStringLiteral("DEBUG");
    case LogLevel::info: return QStringLiteral("INFO");
    case LogLevel::warning: return QStringLiteral("WARNING");
    case LogLevel::error: return QStringLiteral("ERROR");
    case LogLevel::fatal: return QStringLiteral("FATAL");
    }
    return {};
}

QString withError(const QString &message, std::exception_ptr error)
{
    if (!error) return message;
    return message + QStringLiteral(" | ") + LoggingManager::describe(error);
}

// Text form of a value for a report; the type's name when there is none.
QString safeText(std::exception_ptr error)
{
    return CrashScrubber::scrub(LoggingManager::describe(error));
}

} // namespace

namespace {

QtMessageHandler &handlerBeforeScrubbing()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

// Qt 6.4's web engine module registers value types that its own QML type
// registration warns about whenever the module is loaded; the line says
// nothing about this program and would bury its real warnings.
//
// Qt 6.4's PDF document for QML (QQuickPdfDocument::setSource) calls
// deleteLater() on its carrier file without checking that there is one, so
// every document opened from a file posts an event to no receiver; Qt drops
// the event and warns. Nothing of this program can avoid the call; later Qt
// versions check first.
bool isKnownQtNoise(QtMsgType type, const QString &message)
{
    static const QRegularExpression webEngineTypes(QStringLiteral(
        R"(^QWebEngine\w+ is neither a QObject, nor default- and copy-constructible\. You should not use it as a QML type\.$)"));
    static const QString pdfSourceDeleteLater = QStringLiteral("QCoreApplication::postEvent: Unexpected null receiver");
    return type == QtWarningMsg && (message == pdfSourceDeleteLater || webEngineTypes.match(message).hasMatch());
}

// The places whose loop was logged, and the lock they are read under (the
// render thread and the QML loader's thread warn too).
struct SettleFaults {
    QMutex mutex;
    QSet<QString> logged;
};
SettleFaults &settleFaults()
{
    static SettleFaults faults;
    return faults;
}

bool firstAtPlace(const QString &message)
{
    SettleFaults &faults = settleFaults();
    QMutexLocker lock(&faults.mutex);
    if (faults.logged.contains(message)) return false;
    faults.logged.insert(message);
    return true;
}

void passOn(QtMsgType type, const QMessageLogContext &context, const QString &safe)
{
    if (QtMessageHandler previous = handlerBeforeScrubbing()) {
        previous(type, context, safe);
        return;
    }
    const QString line = qFormatLogMessage(type, context, safe);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool isEnabled(const QLoggingCategory &lines, LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return lines.isDebugEnabled();
    case LogLevel::info: return lines.isInfoEnabled();
    case LogLevel::warning: return lines.isWarningEnabled();
    case LogLevel::error:
    case LogLevel::fatal: return lines.isCriticalEnabled();
    }
    return true;
}

bool isOwnLine(const QMessageLogContext &context)
{
    return context.category && QByteArrayView(context.category).startsWith("zolvani");
}

void scrubbingMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isKnownQtNoise(type, message)) return;
    // A loop repeats its line at every turn, thousands of times a second:
    // the first turn at each place is logged through the facade, the others
    // would bury every other line.
    // Never calls back into LoggingManager: its own console lines come
    // through here too, and Qt prints a line logged from inside a handler
    // straight to the console, past every handler.
    if (!isOwnLine(context) && LoggingManager::isSettleFault(message)) {
        if (!firstAtPlace(message)) return;
        // The facade's line, in the interface's area.
        const QString line = QStringLiteral("Does not settle: ") + CrashScrubber::scrub(message);
        if (sink()) sink()(LogLevel::warning, line);
        const QLoggingCategory &ui = LoggingManager::category(LogArea::ui);
        if (!ui.isWarningEnabled()) return;
        const QMessageLogContext own(context.file, context.line, context.function, ui.categoryName());
        return passOn(QtWarningMsg, own, levelName(LogLevel::warning) + QStringLiteral(" ") + line);
    }
    passOn(type, context, CrashScrubber::scrub(message));
}

} // namespace

void LoggingManager::installQtMessageHandler()
{
    const QtMessageHandler current = qInstallMessageHandler(scrubbingMessageHandler);
    if (current != scrubbingMessageHandler) handlerBeforeScrubbing() = current;
}

bool LoggingManager::isSettleFault(const QString &message)
{
    // Qt 6.4's own texts: QML bindings, anchors, the window's polish pass
    // and Qt Quick Layouts, each of which gives up on a loop and says so.
    static const QRegularExpression loop(QStringLiteral(
        R"(Binding loop detected|Possible anchor loop detected|possible QQuickItem::polish\(\) loop)"
        R"(|Qt Quick Layouts: (?:Polish loop detected|Detected recursive rearrange))"
        R"(|recursive syncView connection detected)"));
    return loop.match(message).hasMatch();
}

void LoggingManager::forgetSettleFaults()
{
    SettleFaults &faults = settleFaults();
    QMutexLocker lock(&faults.mutex);
    faults.logged.clear();
}

LoggingManager &LoggingManager::getInstance()
{
    static LoggingManager instance;
    return instance;
}

namespace logged_failure {
bool isPageLeft(std::exception_ptr error)
{
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const LoggedFailure &failure) {
        return failure.isPageLeft();
    } catch (...) {
    }
    return false;
}
} // namespace logged_failure

LoggingManager::Sink LoggingManager::setSink(Sink newSink)
{
    return std::exchange(sink(), std::move(newSink));
}

QString LoggingManager::describe(std::exception_ptr error)
{
    if (!error) return QStringLiteral("null");
    try {
        std::rethrow_exception(error);
    } catch (const LoggedFailure &failure) {
        return failure.logText();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

const QLoggingCategory &LoggingManager::category(LogArea area)
{
    switch (area) {
    case LogArea::general: return lcZolvani();
    case LogArea::network: return lcZolvaniNetwork();
    case LogArea::store: return lcZolvaniStore();
    case LogArea::socket: return lcZolvaniSocket();
    case LogArea::analytics: return lcZolvaniAnalytics();
    case LogArea::ui: return lcZolvaniUi();
    case LogArea::engine: return lcZolvaniEngine();
    case LogArea::router: return lcZolvaniRouter();
    case LogArea::persistence: return lcZolvaniPersistence();
    }
    return lcZolvani();
}

void LoggingManager::write(LogArea area, LogLevel level, const QString &line)
{
    const QLoggingCategory &lines = category(area);
    // Scrubbing is most of a line's cost (its patterns are compiled at the
    // first line, before the first frame): a line that no sink takes and
    // whose level is off (debug lines in a release build) is not made at all.
    if (!sink() && !isEnabled(lines, level)) return;
    // Callers must never log secrets; scrubbing every line is the safety net.
    const QString safe = CrashScrubber::scrub(line);
    if (sink()) sink()(level, safe);
    const QString text = levelName(level) + QStringLiteral(" ") + safe;
    switch (level) {
    case LogLevel::debug: qCDebug(lines).noquote() << text; break;
    case LogLevel::info: qCInfo(lines).noquote() << text; break;
    case LogLevel::warning: qCWarning(lines).noquote() << text; break;
    case LogLevel::error:
    case LogLevel::fatal: qCCritical(lines).noquote() << text; break;
    }
}

void LoggingManager::logDebug(const QString &message, std::exception_ptr error)
{
    logDebug(LogArea::general, message, error);
}

void LoggingManager::logInfo(const QString &message) { logInfo(LogArea::general, message); }

void LoggingManager::logWarning(const QString &message, std::exception_ptr error)
{
    logWarning(LogArea::general, message, error);
}

void LoggingManager::logError(const QString &message, std::exception_ptr error,
                              const QString &stackTrace)
{
    logError(LogArea::general, message, error, stackTrace);
}

void LoggingManager::logFatal(const QString &message) { logFatal(LogArea::general, message); }

void LoggingManager::logDebug(LogArea area, const QString &message, std::exception_ptr error)
{
    write(area, LogLevel::debug, withError(message, error));
}

void LoggingManager::logInfo(LogArea area, const QString &message) { write(area, LogLevel::info, message); }

void LoggingManager::logWarning(LogArea area, const QString &message, std::exception_ptr error)
{
    write(area, LogLevel::warning, withError(message, error));
}

void LoggingManager::logError(LogArea area, const QString &message, std::exception_ptr error,
                              const QString &stackTrace)
{
    if (logged_failure::isPageLeft(error)) {
        write(area, LogLevel::debug, message + QStringLiteral(": cancelled, its page was closed"));
        return;
    }
    write(area, LogLevel::error, withError(message, error)
                                     + (stackTrace.isEmpty() ? QString() : QLatin1Char('\n') + stackTrace));
    if (error) CrashReporter::recordError(error, stackTrace, message);
}

void LoggingManager::logFatal(LogArea area, const QString &message) { write(area, LogLevel::fatal, message); }

void LoggingManager::printVeryLongMessage(const QString &text)
{
    if (sink()) sink()(LogLevel::debug, CrashScrubber::scrub(text));
    qCDebug(lcZolvani).noquote() << CrashScrubber::scrub(text);
}

CrashServiceClient *CrashReporter::setServiceClient(CrashServiceClient *client)
{
    return std::exchange(serviceClient(), client);
}

void CrashReporter::guard(const std::function<void(CrashServiceClient &)> &action)
{
    // Reporting never fails the caller; without a configured service the
    // instance lookup fails here and the report is dropped without trace.
    try {
        CrashServiceClient *client = serviceClient();
        if (!client) return;
        action(*client);
    } catch (...) {
    }
}

void CrashReporter::recordError(std::exception_ptr error, const QString &stackTrace,
                                const QString &reason)
{
    if (logged_failure::isPageLeft(error)) return;
    guard([&](CrashServiceClient &client) {
        client.recordError(safeText(error), stackTrace,
                           CrashScrubber::clip(CrashScrubber::scrub(reason)));
    });
}

void CrashReporter::recordUnexpected(std::exception_ptr error, const QString &stackTrace,
                                     const QString &reason)
{
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const LoggedFailure &failure) {
        if (failure.isExpected()) return;
    } catch (...) {
    }
    recordError(error, stackTrace, reason);
}

void CrashReporter::recordHttpFailure(const QString &detail, const QString &endpoint,
                                      const QString &kind)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_/:\\-]"));
    QString key = kind + QLatin1Char('_') + endpoint;
    key.replace(unsafe, QStringLiteral("_"));
    guard([&](CrashServiceClient &client) {
        const QString trace = QStringLiteral("#0      HttpFailure.") + key
            + QStringLiteral(" (package:zolvani/network/http_failure.cpp:0:0)");
        client.recordError(CrashScrubber::clip(QStringLiteral("HTTP ") + kind + QStringLiteral(": ")
                                               + endpoint + QLatin1Char(' ') + detail),
                           trace,
                           CrashScrubber::clip(endpoint + QStringLiteral(" failed (") + kind
                                               + QLatin1Char(')')));
    });
}

void CrashReporter::breadcrumb(const QString &category, const QString &message)
{
    guard([&](CrashServiceClient &client) {
        client.log(CrashScrubber::clip(category + QStringLiteral(": ") + message));
    });
}

void CrashReporter::setKey(const QString &key, const QVariant &value)
{
    // Scrubbed for a service only, like every other report: without one
    // (this desktop's start) the scrubber's patterns are not compiled for it.
    guard([&](CrashServiceClient &client) {
        client.setCustomKey(key, value.typeId() == QMetaType::Bool ? value
                                                                   : QVariant(CrashScrubber::clip(value.toString(), 200)));
    });
}

void CrashReporter::setUserId(const std::optional<QString> &userId)
{
    guard([&](CrashServiceClient &client) { client.setUserIdentifier(userId.value_or(QString())); });
}

namespace {

struct ScrubRule {
    QRegularExpression pattern;
    QString replacement;
};

// Names under which the service's forms, the push layer, the sessions and
// the device report carry secrets, as a regular expression alternation read
// without regard to case: the passwords (new_password, confirmPassword), the
// one-time codes, session ids, JSON web tokens and the device's key under
// each of its names, and the tokens: as a key (quoted, or before "=") any
// name that ends in "token"; before a bare colon only the tokens this
// program meets, since a function's name ("sendDeviceToken: …") is written
// the same way.
const QString &otherSecretNames()
{
    static const QString names = QStringLiteral(
        "authorization|jwt|cookie|signature"
        "|(?:(?:new|old|current|confirm|repeat)[-_]?)?(?:password|passwd|pwd)"
        "|otp(?:[-_]?code)?|one[-_]?time[-_]?(?:password|code)|verification[-_]?code"
        "|session[-_]?(?:id|key)|(?:client[-_]?|api[-_]?)?secret|api[-_]?key|private[-_]?key"
        "|device[-_]?(?:id|key|unique[-_]?key|unique[-_]?id)");
    return names;
}

const QString &secretNames()
{
    static const QString names = QStringLiteral("[a-z0-9_-]*token(?:[-_]?(?:path|id))?|") + otherSecretNames();
    return names;
}

const QString &secretNamesBeforeAColon()
{
    static const QString names =
        QStringLiteral("(?:(?:access|refresh|auth|id|session|fcm|push|device|csrf|api|x-access|x-auth)[-_]?)?token(?:[-_]?id)?|")
        + otherSecretNames();
    return names;
}

const std::vector<ScrubRule> &scrubRules()
{
    using RE = QRegularExpression;
    const QString &names = secretNames();
    static const std::vector<ScrubRule> rules = {
        {RE(QStringLiteral(R"re(bcdn_token=[^/\s"'<>]*)re")), QStringLiteral("bcdn_token=[Filtered]")},
        // Socket addresses carry their query (user id, token) the same way.
        {RE(QStringLiteral(R"re(((?:https?|wss?)://[^\s?#"'<>]+)\?[^\s#"'<>]*)re"), RE::CaseInsensitiveOption),
         QStringLiteral("\\1?[Filtered]")},
        // Credentials written into an address, before its host.
        {RE(QStringLiteral(R"re(((?:https?|wss?)://)[^/\s?#@"'<>]+@)re"), RE::CaseInsensitiveOption),
         QStringLiteral("\\1[Filtered]@")},
        // A form or query member; a signed address's token ends at the next
        // path segment.
        {RE(QStringLiteral(R"re((?<![A-Za-z0-9_-])([a-z0-9_-]*token|expires|signature|authorization)=[^&\s"'<>/]+)re"),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1=[Filtered]")},
        {RE(QStringLiteral(R"re((?<![A-Za-z0-9_-])(%1)=(?!\[Filtered\])[^&\s"'<>]+)re").arg(names),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1=[Filtered]")},
        // A JSON member, also inside JSON quoted once more (\"token\":\"…\")
        // or written with Python's quotes ('token': '…'), with a text value
        // (escaped quotes inside it included) or a number.
        {RE(QStringLiteral(R"re((\\*(["'])(?:%1)\\*\2\s*:\s*)(?:(\\*)(["'])(?:[^\\]|\\.)*?\3\4|-?\d+(?:\.\d+)?))re")
                .arg(names),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1\"[Filtered]\"")},
        // Qt's debug form of a map (QMap(("otp", QVariant(int, 482913))),
        // QMap(("token", "abc"))), as a QVariantMap or a map of texts prints.
        {RE(QStringLiteral(R"re((\(\s*"(?:%1)"\s*,\s*(?:QVariant\([\w:<>, ]*?,\s*)?)(?:"(?:[^"\\]|\\.)*"|[^)"\s]+))re").arg(names),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1\"[Filtered]\"")},
        // Credential headers written as "Name: value"; a quoted value is the
        // next rule's.
        {RE(QStringLiteral(R"re(\b((?:x-access-token|x-auth-token|x-api-key|cookie|set-cookie)\s*:\s*)[^\s"'][^\r\n"']*)re"),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1[Filtered]")},
        // A secret's label before a quoted text, as Qt's debug stream writes
        // one (qDebug() << "token:" << token prints token: "…") or a form
        // quotes it (password='…').
        {RE(QStringLiteral(
                R"re((?<![A-Za-z0-9_-])((?:(?:%1)\s*=|(?:x-api-key|set-cookie|%2)\s*:)\s*)(["'])(?:[^\\]|\\.)*?\2)re")
                .arg(names, secretNamesBeforeAColon()),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1\"[Filtered]\"")},
        // "Authorization: Token …" and the other schemes; a bearer credential
        // is left to the bearer rule below, which keeps the word Bearer.
        {RE(QStringLiteral(R"re(\b(authorization\s*:\s*)(Token|Basic|Digest|JWT)\s+[^\s"',;]+)re"),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1\\2 [Filtered]")},
        {RE(QStringLiteral(R"re(\b(authorization\s*:\s*)(?!(?:Bearer|Token|Basic|Digest|JWT)\b)[^\s"',;]+)re"),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1[Filtered]")},
        // The other secrets written as "name: value" (a debug line, a form
        // echoed back); a quoted value is left to the JSON rule above.
        {RE(QStringLiteral(R"re((?<![A-Za-z0-9_-])((?!authorization\b)(?:%1)\s*:\s*)(?!\[Filtered\])[^\s"',;&)}\]]+)re").arg(secretNamesBeforeAColon()),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1[Filtered]")},
        // The one-time code travels as a path segment of the code check.
        {RE(QStringLiteral(R"re((verifyOtp/)[^/\s?#"'<>]+)re"), RE::CaseInsensitiveOption),
         QStringLiteral("\\1[Filtered]")},
        // The code in words, as a text message or a notification says it:
        // "Your OTP is 482913", "verification code: 4821", "482913 is your OTP".
        {RE(QStringLiteral(
                R"re(\b((?:otp|one[-\s]?time\s(?:password|code|pin)|verification\scode|security\scode|login\scode)(?:\s+(?:is|was|code))?\s*[:=-]?\s*)\d{4,8}\b)re"),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1[Filtered]")},
        {RE(QStringLiteral(
                R"re(\b\d{4,8}(\s+is\s+(?:your|the)\s+(?:otp|one[-\s]?time|verification\scode|login\scode|security\scode)))re"),
            RE::CaseInsensitiveOption),
         QStringLiteral("[Filtered]\\1")},
        {RE(QStringLiteral(R"re(Bearer\s+[A-Za-z0-9\-._~+/]+=*)re"), RE::CaseInsensitiveOption),
         QStringLiteral("Bearer [Filtered]")},
        {RE(QStringLiteral(R"re(eyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*)re")),
         QStringLiteral("[Filtered]")},
        {RE(QStringLiteral(R"re([A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,})re")),
         QStringLiteral("[Filtered]")},
        // Ten digits from 6 to 9 on, also written in groups ("98765 43210",
        // "987-654-3210", "(98765) 43210") or with the trunk prefix 0 or the
        // country code ("+91", "(+91)", "0091").
        {RE(QStringLiteral(
                R"re((?<![\dA-Za-z.])(?:(?:\(?(?:\+|00)?91\)?)[\s-]{0,2}|0[\s-]?)?\(?[6-9](?:[\s()-]{0,2}\d){9}(?![\dA-Za-z]))re")),
         QStringLiteral("[Filtered]")},
    };
    return rules;
}

QString scrubPlain(const QString &text)
{
    QString result = text;
    for (const ScrubRule &rule : scrubRules()) result.replace(rule.pattern, rule.replacement);
    return result;
}

// Percent-encoded text ("token%3Dabc", "Your%20OTP%20is%20482913",
// "%2B91%2098765%2043210") is read decoded, a word at a time; a word whose
// decoded text carries something to remove is replaced by that text scrubbed.
QString scrubPercentEncoded(const QString &text)
{
    static const QRegularExpression word(QStringLiteral(R"re([^\s"'<>]+)re"));
    static const QRegularExpression escape(QStringLiteral("%[0-9A-Fa-f]{2}"));
    QString result;
    qsizetype from = 0;
    bool changed = false;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured().contains(escape)) continue;
        const QString decoded = QUrl::fromPercentEncoding(match.captured().toUtf8());
        const QString scrubbed = scrubPlain(decoded);
        if (scrubbed == decoded) continue;
        result += text.mid(from, match.capturedStart() - from);
        result += scrubbed;
        from = match.capturedEnd();
        changed = true;
    }
    if (!changed) return text;
    return result + text.mid(from);
}

} // namespace

QString CrashScrubber::scrub(const QString &text)
{
    if (text.isEmpty()) return text;
    const QString result = scrubPlain(text);
    if (!result.contains(QLatin1Char('%'))) return result;
    return scrubPercentEncoded(result);
}

QString CrashScrubber::clip(const QString &text, int maxLength)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat = scrub(flat);
    if (flat.size() <= maxLength) return flat;
    return flat.left(maxLength) + QChar(0x2026);
}
