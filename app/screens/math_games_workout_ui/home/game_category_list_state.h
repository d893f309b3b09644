#pragma once

#include "core/router/tab_on_screen.h"
#include "model/math_workout/response/math_settings_records.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class MathWorkoutViewModel;

// The math topic list: the player's topics grouped into worlds, the two
// quest cards, and the reload of progress when the player comes back.
class GameCategoryListState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "loading", "error" (shown with errorText and "Try again") or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The list top to bottom: {kind: "world", title, tone ("blue", "green",
    // "violet", "red"), rows: [[tile or null] × 3]} for each world with
    // tiles (see tileOf), and {kind: "custom"} and {kind: "battle"} for the
    // quest cards.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The battle topic's title, empty when the player has none.
    Q_PROPERTY(QString battleTitle READ battleTitle NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    explicit GameCategoryListState(QObject *parent = nullptr);
    ~GameCategoryListState() override;

    QString phase() const;
    QString errorText() const;
    QVariantList sections() const { return m_sections; }
    QString battleTitle() const { return m_battleTitle; }
    bool refreshing() const { return m_refreshing; }
    int seenRevision() const { return m_seenRevision; }

    // Reloads the topics without the loader; on success the revision read
    // before the request becomes the one seen, on failure a toast tells why.
    Q_INVOKABLE void refreshTopics();
    // "Try again" after a failed first load.
    Q_INVOKABLE void retry() { loadInForeground(); }
    // Opens what the table gives for the topic's title; false when nothing.
    Q_INVOKABLE bool openTopic(const QString &title);
    Q_INVOKABLE void openCustomWorkout();

    // Where a topic's title leads: a route name and its arguments.
    struct Destination {
        QString route;
        QVariantMap arguments;
    };
    static std::optional<Destination> destinationOf(const QString &title);
    // {title, image, progress (0..1), cleared, started, percent, label}
    static QVariantMap tileOf(const GameCategory &topic);
    static QVariantList sectionsOf(const GameCategoryResponseModel &topics);
    static QString battleTitleOf(const GameCategoryResponseModel &topics);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();
    void refreshingChanged();

protected:
    void reloadAfterPageClosed() override;

private:
    void loadInForeground();
    void rebuild();

    MathWorkoutViewModel *m_viewModel;
    int m_seenRevision;
    QVariantList m_sections;
    QString m_battleTitle;
    bool m_refreshing = false;
    int m_refreshRuns = 0;
};
