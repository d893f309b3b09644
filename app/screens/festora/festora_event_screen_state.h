#pragma once

#include "view_model/festora_cubit.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The arrangement of the event page for the width it has: one column below
// 720, else a lead column with the photos beside it, never wider than 1440.
struct FestoraEventLayout {
    bool wide = false;
    double gutter = 16;
    double content = 0;
    double leadWidth = 0;
    int sidePhotoColumns = 2;

    static FestoraEventLayout forWidth(double width);
};

// The page of one past ceremony: its recordings, numbers, photos and
// toppers, each topper's row opening the full recording at their moment.
// The page owns its own state holder, made when the page is built.
class FestoraEventScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString eventId READ eventId WRITE setEventId NOTIFY argumentsChanged)
    // The FestoraEvent the opener had, or nothing.
    Q_PROPERTY(QVariant event READ eventArgument WRITE setEventArgument NOTIFY argumentsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)

    // "loading", "error", "missing" (ready without a ceremony) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)

    Q_PROPERTY(int year READ year NOTIFY stateChanged)
    Q_PROPERTY(QString city READ city NOTIFY stateChanged)
    Q_PROPERTY(QString bannerUrl READ bannerUrl NOTIFY stateChanged)
    Q_PROPERTY(QString highlightsCaption READ highlightsCaption NOTIFY stateChanged)
    Q_PROPERTY(QString highlightsLabel READ highlightsLabel NOTIFY stateChanged)
    Q_PROPERTY(bool hasFull READ hasFull NOTIFY stateChanged)
    Q_PROPERTY(QString fullDetail READ fullDetail NOTIFY stateChanged)
    // {key, value, label}
    Q_PROPERTY(QVariantList stats READ stats NOTIFY stateChanged)
    // {key, url, caption, accessibleName}
    Q_PROPERTY(QVariantList photos READ photos NOTIFY stateChanged)
    Q_PROPERTY(QString photoCount READ photoCount NOTIFY stateChanged)
    // {key, index, name, rankLabel, detail, photoUrl, initials, avatarColor, tappable, accessibleName}
    Q_PROPERTY(QVariantList toppers READ toppers NOTIFY stateChanged)
    // Where the second card starts on a wide page: ceil(n / 2).
    Q_PROPERTY(int topperSplit READ topperSplit NOTIFY stateChanged)
    Q_PROPERTY(QString toppersNote READ toppersNote NOTIFY stateChanged)

    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(double gutter READ gutter NOTIFY layoutChanged)
    Q_PROPERTY(double content READ content NOTIFY layoutChanged)
    Q_PROPERTY(double leadWidth READ leadWidth NOTIFY layoutChanged)
    Q_PROPERTY(int sidePhotoColumns READ sidePhotoColumns NOTIFY layoutChanged)

public:
    explicit FestoraEventScreenState(QObject *parent = nullptr);
    ~FestoraEventScreenState() override;

    void classBegin() override {}
    void componentComplete() override;

    QString eventId() const { return m_eventId; }
    void setEventId(const QString &id);
    QVariant eventArgument() const { return m_eventArgument; }
    void setEventArgument(const QVariant &event);
    double width() const { return m_width; }
    void setWidth(double width);

    FestoraCubit &cubit() { return *m_cubit; }
    const FestoraEvent *shownEvent() const;

    QString phase() const;
    QString errorMessage() const { return m_cubit->state().errorMessage; }
    QString title() const;
    QString subtitle() const;
    int year() const;
    QString city() const;
    QString bannerUrl() const;
    QString highlightsCaption() const;
    QString highlightsLabel() const;
    bool hasFull() const;
    QString fullDetail() const;
    QVariantList stats() const;
    QVariantList photos() const;
    QString photoCount() const;
    QVariantList toppers() const;
    int topperSplit() const;
    QString toppersNote() const;

    bool wide() const { return m_layout.wide; }
    double gutter() const { return m_layout.gutter; }
    double content() const { return m_layout.content; }
    double leadWidth() const { return m_layout.leadWidth; }
    int sidePhotoColumns() const { return m_layout.sidePhotoColumns; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void playHighlights() { play(false); }
    Q_INVOKABLE void playFull() { play(true); }
    // The full recording from the topper's moment (rows with `tappable`).
    Q_INVOKABLE void playTopper(int index);

    static QString _rankLabel(const std::optional<QString> &rank);
    static QString _examLine(const std::optional<QString> &exam, const std::optional<QString> &year);
    static QString _count(qsizetype photos);

signals:
    void argumentsChanged();
    void layoutChanged();
    void stateChanged();

private:
    void play(bool full, const FestoraTopper *topper = nullptr);
    bool topperTappable(const FestoraTopper &topper) const;

    QString m_eventId;
    QVariant m_eventArgument;
    std::shared_ptr<const FestoraEvent> m_given;
    double m_width = 0;
    FestoraEventLayout m_layout;
    FestoraCubit *m_cubit;
};
