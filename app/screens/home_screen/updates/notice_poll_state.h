#pragma once

#include "response/notices/notice_records.h"

#include <QMap>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One notice's poll: the student's earlier vote from the memory or the
// service, one vote, and then each option's share of the votes and whether
// the pick was right.
class NoticePollState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString noticeId READ noticeId WRITE setNoticeId NOTIFY changed)
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    // {key, id, letter, text, percent, tone ("plain", "right", "wrong", "mine"), mark ("", "check_circle", "cancel")}
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool voted READ voted NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)
    Q_PROPERTY(QString closes READ closes NOTIFY changed)
    // "Correct!", "Answer: B", or "" (no correct option, or not voted).
    Q_PROPERTY(QString verdict READ verdict NOTIFY changed)
    Q_PROPERTY(bool verdictRight READ verdictRight NOTIFY changed)
public:
    using QObject::QObject;

    QString noticeId() const { return m_noticeId; }
    void setNoticeId(const QString &id);
    QString question() const;
    QVariantList rows() const;
    bool voted() const { return m_selected.has_value(); }
    bool submitting() const { return m_submitting; }
    QString total() const;
    QString closes() const;
    QString verdict() const;
    bool verdictRight() const { return voted() && notice() && notice()->correct == m_selected; }

    Q_INVOKABLE void vote(const QString &optionId);

signals:
    void changed();

private:
    const Notice *notice() const;
    qint64 totalVotes() const;
    void restoreVote();

    QString m_noticeId;
    std::optional<QString> m_selected;
    std::optional<QMap<QString, qint64>> m_votes;
    bool m_submitting = false;
    bool m_dark = false;
};
