#pragma once

#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <utility>

namespace test_env {

// Collects, while it lives, the warnings Qt prints about QML (a binding loop,
// an unknown type, a failed load, a script error), or all warnings; every
// message still reaches the handler that was there before.
class QmlWarnings {
public:
    enum Kind { qmlOnly, everyWarning };
    explicit QmlWarnings(Kind kind = qmlOnly) : m_kind(kind), m_previous(qInstallMessageHandler(handle))
    {
        m_outer = std::exchange(current(), this);
    }
    ~QmlWarnings()
    {
        current() = m_outer;
        qInstallMessageHandler(m_previous);
    }
    QmlWarnings(const QmlWarnings &) = delete;
    QmlWarnings &operator=(const QmlWarnings &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    QStringList matching(const QString &text) const { return lines().filter(text); }

private:
    static QmlWarnings *&current()
    {
        static QmlWarnings *instance = nullptr;
        return instance;
    }
    static bool aboutQml(const QString &message)
    {
        static const QRegularExpression qml(QStringLiteral(
            R"(^(qrc|file):|\bQML\b|Binding loop|is not a type|neither a QObject|ReferenceError|TypeError)"));
        return qml.match(message).hasMatch();
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        deliver(current(), type, context, message);
    }
    // Each collector that lives sees the message, the newest first, then the
    // handler that was there before the oldest.
    static void deliver(QmlWarnings *self, QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (self) {
            if ((type == QtWarningMsg || type == QtCriticalMsg) && (self->m_kind == everyWarning || aboutQml(message))) {
                QMutexLocker lock(&self->m_mutex);
                self->m_lines.append(message);
            }
            if (self->m_outer && self->m_previous == handle) return deliver(self->m_outer, type, context, message);
            if (self->m_previous) {
                self->m_previous(type, context, message);
                return;
            }
        }
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }

    Kind m_kind;
    QtMessageHandler m_previous;
    QmlWarnings *m_outer = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

} // namespace test_env
