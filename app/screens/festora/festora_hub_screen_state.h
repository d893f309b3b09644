#pragma once

#include "view_model/festora_cubit.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>

class Clock;

// The hub's arrangement for the width it has: one column below 720, else
// as many columns as keep each card at most 440 wide, 2 to 4, inside a
// content never wider than 1440.
struct FestoraHubLayout {
    bool wide = false;
    double gutter = 16;
    double content = 0;
    int ceremonyColumns = 1;

    static FestoraHubLayout forWidth(double width);
};

// What the upcoming card's corner reads for the time left: nothing once the
// ceremony has begun, "Today" under an hour, else "3d 5h to go".
QString festoraCountdownLabel(std::chrono::milliseconds left);

// The ceremony hub: the announced ceremony with the student's answer and
// its countdown, and the past ceremonies, each opening its event page. The
// page owns its one state holder, made when the page is built and closed
// with it. The countdown ticks each minute, and only while `shown`.
class FestoraHubScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

    // "loading", "error", "empty" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)

    Q_PROPERTY(bool hasUpcoming READ hasUpcoming NOTIFY stateChanged)
    Q_PROPERTY(QString upcomingTitle READ upcomingTitle NOTIFY stateChanged)
    Q_PROPERTY(QString upcomingWhen READ upcomingWhen NOTIFY stateChanged)
    Q_PROPERTY(QString upcomingWhere READ upcomingWhere NOTIFY stateChanged)
    Q_PROPERTY(QString attending READ attending NOTIFY stateChanged)
    Q_PROPERTY(QString countdown READ countdown NOTIFY countdownChanged)
    // The same in styled text, its numbers in brand yellow.
    Q_PROPERTY(QString countdownStyled READ countdownStyled NOTIFY countdownChanged)
    // "", "yes", "maybe" or "no".
    Q_PROPERTY(QString answer READ answer NOTIFY stateChanged)
    Q_PROPERTY(QString answeredMessage READ answeredMessage NOTIFY stateChanged)
    Q_PROPERTY(int guests READ guests NOTIFY stateChanged)
    Q_PROPERTY(int maxGuests READ maxGuests CONSTANT)

    Q_PROPERTY(bool hasPast READ hasPast NOTIFY stateChanged)
    // {key, index, year, city, bannerUrl, caption, hasPlay, title, meta, accessibleName}
    Q_PROPERTY(QVariantList ceremonies READ ceremonies NOTIFY stateChanged)
    // How many `ceremonies` there are, without building them.
    Q_PROPERTY(int ceremonyCount READ ceremonyCount NOTIFY stateChanged)

    // The filters of the past ceremonies, as the header and the filter sheet show them.
    Q_PROPERTY(int filterCount READ filterCount NOTIFY stateChanged)
    Q_PROPERTY(QString yearFilterLabel READ yearFilterLabel NOTIFY stateChanged)
    Q_PROPERTY(QString cityFilterLabel READ cityFilterLabel NOTIFY stateChanged)
    // [{value, label}] for the option sheets, newest year first, cities A to Z.
    Q_PROPERTY(QVariantList yearOptions READ yearOptions NOTIFY stateChanged)
    Q_PROPERTY(QVariantList cityOptions READ cityOptions NOTIFY stateChanged)
    // The chosen filters (undefined when none), for the option sheets' marks.
    Q_PROPERTY(QVariant yearFilter READ yearFilter NOTIFY stateChanged)
    Q_PROPERTY(QVariant cityFilter READ cityFilter NOTIFY stateChanged)
    Q_PROPERTY(QString beOnStageTitle READ beOnStageTitle NOTIFY stateChanged)

    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(double gutter READ gutter NOTIFY layoutChanged)
    Q_PROPERTY(double content READ content NOTIFY layoutChanged)
    Q_PROPERTY(int ceremonyColumns READ ceremonyColumns NOTIFY layoutChanged)

public:
    explicit FestoraHubScreenState(QObject *parent = nullptr);
    FestoraHubScreenState(std::shared_ptr<FestoraRepository> repository, Clock &clock, QObject *parent = nullptr);
    ~FestoraHubScreenState() override;

    void classBegin() override {}
    void componentComplete() override;

    double width() const { return m_width; }
    void setWidth(double width);
    bool shown() const { return m_shown; }
    void setShown(bool shown);

    FestoraCubit &cubit() { return *m_cubit; }

    QString phase() const;
    QString errorMessage() const { return m_cubit->state().errorMessage; }
    QString subtitle() const;
    bool hasUpcoming() const { return m_cubit->state().upcoming.has_value(); }
    QString upcomingTitle() const;
    QString upcomingWhen() const;
    QString upcomingWhere() const;
    QString attending() const;
    QString countdown() const { return m_countdown; }
    QString countdownStyled() const;
    QString answer() const;
    QString answeredMessage() const;
    int guests() const;
    int maxGuests() const { return FestoraRsvp::maxGuests; }
    bool hasPast() const { return !m_cubit->state().past.isEmpty(); }
    QVariantList ceremonies() const;
    int ceremonyCount() const { return int(m_cubit->state().filteredPast().size()); }

    int filterCount() const;
    QString yearFilterLabel() const;
    QString cityFilterLabel() const;
    QVariantList yearOptions() const;
    QVariantList cityOptions() const;
    QVariant yearFilter() const;
    QVariant cityFilter() const;
    QString beOnStageTitle() const;
    Clock &clock() const { return *m_clock; }

    bool wide() const { return m_layout.wide; }
    double gutter() const { return m_layout.gutter; }
    double content() const { return m_layout.content; }
    int ceremonyColumns() const { return m_layout.ceremonyColumns; }

    // The native calendar's channel; the desktop hosts register none.
    static constexpr const char *calendarChannel = "calendar_event";

    Q_INVOKABLE void retry();
    // "yes", "maybe" or "no".
    Q_INVOKABLE void answerWith(const QString &answer);
    Q_INVOKABLE void changeAnswer();
    Q_INVOKABLE void setGuests(int count);
    // Asks the device calendar; without one (no desktop host has it) the web
    // calendar's event template opens instead, and a link that cannot open
    // toasts "Could not open calendar".
    Q_INVOKABLE void addToCalendar();
    // Opens the event page of the filtered ceremony at `index`.
    Q_INVOKABLE void openCeremony(int index);
    // A choice of the filter sheet, at once; undefined is "All years" or
    // "All cities", which clears only that filter.
    Q_INVOKABLE void chooseYear(const QVariant &year);
    Q_INVOKABLE void chooseCity(const QVariant &city);
    Q_INVOKABLE void resetFilters();
    // Whether the photos sheet has a ceremony to offer; says so in a toast
    // when it has none.
    Q_INVOKABLE bool canSharePhotos() const;
    // {pixelSize, sideSpace, twoLines, yesWidth, maybeWidth, noWidth} of the
    // invitation's answers in `width` at `textScale`.
    Q_INVOKABLE QVariantMap answerFit(double width, double textScale) const;

    // The web calendar's event template for the ceremony: three hours from
    // its start, both written in UTC.
    static QString _calendarLink(const FestoraUpcoming &upcoming, const QString &base);
    static QString _meta(const FestoraEvent &event);
    static QString _caption(const FestoraEvent &event);

signals:
    void layoutChanged();
    void shownChanged();
    void stateChanged();
    void countdownChanged();

private:
    void tick();
    void schedule();
    static QCoro::Task<> addEvent(QVariantMap event, QString link);
    static QCoro::Task<> report(QCoro::Task<std::optional<QString>> change);

    double m_width = 0;
    bool m_shown = false;
    FestoraHubLayout m_layout;
    Clock *m_clock;
    quint64 m_tick = 0;
    QString m_countdown;
    FestoraCubit *m_cubit;
};
