#pragma once

#include "repository/feedback_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The student's rating of one item, for a small "rate this" element in a
// header: it asks the service once per target, hides while it has no answer
// or may not rate, and takes a rating just saved through the sheet.
class FeedbackRateEntryState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY targetChanged)
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY targetChanged)
    Q_PROPERTY(QString parentKind MEMBER m_parentKind NOTIFY targetChanged)
    Q_PROPERTY(QString parentId MEMBER m_parentId NOTIFY targetChanged)
    // An answer is held and allows rating.
    Q_PROPERTY(bool shown READ shown NOTIFY answerChanged)
    // The stored feedback {rating, tags, note}; undefined when none.
    Q_PROPERTY(QVariant mine READ mine NOTIFY answerChanged)
    // The stored stars; 0 when the student has not rated the item.
    Q_PROPERTY(int rating READ rating NOTIFY answerChanged)
public:
    explicit FeedbackRateEntryState(QObject *parent = nullptr);

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString itemId() const { return m_itemId; }
    void setItemId(const QString &id);
    bool shown() const { return m_answer && m_answer->canGiveFeedback; }
    QVariant mine() const;
    int rating() const { return m_answer && m_answer->mine ? m_answer->mine->rating : 0; }
    const std::optional<MineFeedback> &answer() const { return m_answer; }

    // The sheet's result ({rating, tags, note} or undefined).
    Q_INVOKABLE void takeSaved(const QVariant &saved);

signals:
    void targetChanged();
    void answerChanged();

private:
    // Asks on the next turn of the loop, so a kind and an id set together
    // make one request.
    void retarget();
    QCoro::Task<> load(QString id);

    QString m_kind;
    QString m_itemId;
    QString m_parentKind;
    QString m_parentId;
    QString m_remembered;
    bool m_loadQueued = false;
    std::optional<MineFeedback> m_answer;
};
