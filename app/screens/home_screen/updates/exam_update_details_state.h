#pragma once

#include "response/exams/exam_update_records.h"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The article page: the article from the list at once, then the whole of it
// loaded again by its slug; its links go to the desktop only as web, mail or
// telephone addresses.
class ExamUpdateDetailsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant update READ updateArgument WRITE setUpdateArgument NOTIFY updateChanged)
    // "loading", "success" or "error".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString id READ id NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString date READ date NOTIFY changed)
    Q_PROPERTY(QString ago READ ago NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(bool hasBody READ hasBody NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
public:
    using QObject::QObject;

    QVariant updateArgument() const { return m_argument; }
    void setUpdateArgument(const QVariant &update);
    const ExamUpdate &shown() const { return m_shown; }

    QString phase() const { return m_phase; }
    QString id() const { return m_shown.id; }
    QString title() const { return m_shown.title; }
    QString date() const { return m_shown.date; }
    QString ago() const { return m_shown.ago(); }
    QString summary() const { return m_shown.summary; }
    QString body() const { return m_shown.description.value_or(QString()); }
    bool hasBody() const { return !body().isEmpty(); }
    QString badge() const;
    QColor accent() const;
    QColor tint() const;

    Q_INVOKABLE void load();
    // A tapped link of the body; false (and the toast) when it could not open.
    Q_INVOKABLE bool openLink(const QString &link);

    static std::optional<QUrl> _resolveLink(const QString &link);

signals:
    void updateChanged();
    void changed();

private:
    QVariant m_argument;
    ExamUpdate m_given;
    ExamUpdate m_shown;
    QString m_phase = QStringLiteral("loading");
    int m_loads = 0;
};
