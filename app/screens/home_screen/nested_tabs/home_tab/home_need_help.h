#pragma once

#include "response/home/brand_settings_response.h"
#include "utils/time/clock.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace need_help {

// Support is open: brand settings were applied with a support record and
// it is open at `now`. The support chat asks the same.
bool isOnline(const QDateTime &now);
// The line after "Online · " or "Offline · ": the hours label while open,
// else when support opens again ("Back tomorrow at 9:00 AM"), else the
// hours label.
QString statusLabel(const QString &hoursLabel, bool online, const std::optional<BrandSupport> &support,
                    const QDateTime &now);
// "09:00" → "9:00 AM"; an hour that does not read counts as 0.
QString openingTime(const QString &open);

// "12K+ community", "1.05M+ community"; none below 1. The community is
// rounded down to whole thousands, unlike a channel's audience.
std::optional<QString> communityLabel(qint64 count);
// The community of the applied brand settings, 5,000,000 when they name none.
std::optional<QString> appliedCommunityLabel();

// The follow-us tiles that have somewhere to go, in their fixed order:
// [{key, label, color, gradient, glyph, textGlyph, spoken}].
QVariantList followTiles();

} // namespace need_help

// The one-line state of the support desk under the contact card: "Online"
// with the hours, or "Offline" with the next opening. It rechecks when the
// applied brand settings change and every 60 s on the home's clock while
// it is on screen in a shown tab (`active`); coming back on screen rechecks
// at once.
class HomeAvailabilityState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // Empty: the line is not shown.
    Q_PROPERTY(QString hoursLabel READ hoursLabel NOTIFY changed)
    Q_PROPERTY(bool online READ online NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString spoken READ spoken NOTIFY changed)
public:
    static constexpr qint64 recheckMs = 60000;

    explicit HomeAvailabilityState(QObject *parent = nullptr);
    ~HomeAvailabilityState() override;

    bool active() const { return m_active; }
    void setActive(bool active);
    QString hoursLabel() const { return m_hoursLabel; }
    bool online() const { return m_online; }
    QString status() const { return m_status; }
    QString spoken() const;

signals:
    void activeChanged();
    void changed();

private:
    void recheck();
    void schedule();

    bool m_active = true;
    QString m_hoursLabel;
    bool m_online = false;
    QString m_status;
    Clock::TimerId m_timer = 0;
};

// The help section's actions and its follow-us block, read from the
// applied brand settings and refreshed whenever they change.
class NeedHelpState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasAny READ hasAny NOTIFY changed)
    Q_PROPERTY(QString communityLabel READ communityLabel NOTIFY changed)
    Q_PROPERTY(QVariantList followTiles READ followTiles NOTIFY changed)
    // The help centre link shows once the program has a help centre to open.
    Q_PROPERTY(bool helpCentreAvailable READ helpCentreAvailable CONSTANT)
public:
    explicit NeedHelpState(QObject *parent = nullptr);

    bool hasAny() const { return !m_followTiles.isEmpty(); }
    QString communityLabel() const { return need_help::appliedCommunityLabel().value_or(QString()); }
    QVariantList followTiles() const { return m_followTiles; }

    // "call", "whatsapp" or "email".
    Q_INVOKABLE void contact(const QString &kind);
    // A follow-us tile: a platform with channels asks for its sheet
    // (channelsSheetRequested); any other opens its link.
    Q_INVOKABLE void openFollow(const QString &key);
    bool helpCentreAvailable() const;
    Q_INVOKABLE void openHelpCentre();

signals:
    void changed();
    void channelsSheetRequested(const QString &platform);

private:
    void refresh();
    QVariantList m_followTiles;
};
