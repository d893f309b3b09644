#pragma once

#include "response/feedback/feedback_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The class page's rating row: whether it is offered, the student's stars
// for the class (asked once per class), and the texts the row shows. A class
// is rated within its course, else within its study-plan batch; without
// either it has no row.
class ClassRatingState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString classId READ classId WRITE setClassId NOTIFY targetChanged)
    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY targetChanged)
    Q_PROPERTY(QString practiceBatchId READ practiceBatchId WRITE setPracticeBatchId NOTIFY targetChanged)
    // The row is shown.
    Q_PROPERTY(bool wanted READ wanted NOTIFY targetChanged)
    // The parent the feedback sheet is given: {kind, id}, undefined without one.
    Q_PROPERTY(QVariant parent READ parentView NOTIFY targetChanged)
    // 1..5, or 0 while the student has not rated the class.
    Q_PROPERTY(int rating READ rating NOTIFY ratingChanged)
    Q_PROPERTY(bool rated READ rated NOTIFY ratingChanged)
    Q_PROPERTY(QString title READ title NOTIFY ratingChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY ratingChanged)
public:
    explicit ClassRatingState(QObject *parent = nullptr);

    QString classId() const { return m_classId; }
    void setClassId(const QString &id);
    QString courseId() const { return m_courseId; }
    void setCourseId(const QString &id);
    QString practiceBatchId() const { return m_practiceBatchId; }
    void setPracticeBatchId(const QString &id);

    static std::optional<FeedbackParent> feedbackParent(const QString &courseId, const QString &practiceBatchId);
    std::optional<FeedbackParent> feedbackParent() const { return feedbackParent(m_courseId, m_practiceBatchId); }
    bool wanted() const { return feedbackParent().has_value() && !m_classId.isEmpty(); }
    QVariant parentView() const;
    int rating() const { return m_rating; }
    bool rated() const { return m_rating > 0; }
    static QString titleFor(int rating);
    static QString subtitleFor(int rating);
    QString title() const { return titleFor(m_rating); }
    QString subtitle() const { return subtitleFor(m_rating); }

    // The feedback sheet's result ({rating, …} or undefined): a saved rating
    // of 1 or more replaces the shown one; anything else keeps it.
    Q_INVOKABLE void takeSaved(const QVariant &saved);
    // Asks the service for the student's rating of the class, once per target.
    Q_INVOKABLE void load();

signals:
    void targetChanged();
    void ratingChanged();

private:
    void retarget();
    void setRating(int rating);
    QCoro::Task<> fetch(QString target, QString classId, FeedbackParent parent);

    QString m_classId;
    QString m_courseId;
    QString m_practiceBatchId;
    QString m_loadedTarget;
    bool m_loadQueued = false;
    int m_rating = 0;
};
