#pragma once

#include "response/feedback/feedback_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The "Rate this test" card of an attempt's analysis. With the course or
// batch the test was taken in the card is always there; without one it
// shows only once the service says the student may rate the test. The
// stored rating is asked for once per screen, when the card comes near.
class AnalysisRatingState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString testId MEMBER m_testId NOTIFY argumentsChanged)
    Q_PROPERTY(QString parentKind MEMBER m_parentKind NOTIFY argumentsChanged)
    Q_PROPERTY(QString parentId MEMBER m_parentId NOTIFY argumentsChanged)
    Q_PROPERTY(bool hasParent READ hasParent NOTIFY argumentsChanged)
    Q_PROPERTY(bool ratingAllowed READ ratingAllowed NOTIFY changed)
    Q_PROPERTY(bool cardShown READ cardShown NOTIFY changed)
    // 1 to 5; 0 while the student has no rating.
    Q_PROPERTY(int myRating READ myRating NOTIFY changed)
    Q_PROPERTY(bool ratingRequested READ ratingRequested NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
public:
    explicit AnalysisRatingState(QObject *parent = nullptr);

    std::optional<FeedbackParent> parent() const;
    bool hasParent() const { return parent().has_value(); }
    bool ratingAllowed() const { return m_ratingAllowed; }
    bool cardShown() const { return hasParent() || m_ratingAllowed; }
    int myRating() const { return m_myRating; }
    bool ratingRequested() const { return m_requested; }
    QString hint() const;

    // The card came near: the first time only, ask for the stored rating.
    Q_INVOKABLE void onRateNear();
    // What the feedback sheet gave back ({rating, …} or undefined).
    Q_INVOKABLE void takeSheetResult(const QVariant &saved);
    // The sheet's title: the screen's subtitle, else "This test".
    Q_INVOKABLE QString sheetTitle(const QString &subtitle) const;
    Q_INVOKABLE QString starTooltip(int n) const;
    // {kind, id} of the parent, or null, as the sheet opener takes it.
    Q_INVOKABLE QVariant parentArgument() const;

signals:
    void argumentsChanged();
    void changed();

private:
    QCoro::Task<> _loadMyRating();

    QString m_testId;
    QString m_parentKind;
    QString m_parentId;
    bool m_ratingAllowed = false;
    int m_myRating = 0;
    bool m_requested = false;
};
