/*
 * Turns one ceremony record into the texts, rows and layout numbers that its page shows, and opens
 * its videos. The record comes either from the page that opened this one or from the cubit's load
 * by id; both ways end in the cubit's state, which the getters read through shownEvent(). Until a
 * record is there they return empty values or a fallback title. Both play paths meet in play(),
 * which picks the url and builds the video route. The width is handled apart from the record, with
 * its own signal.
 */
#include "screens/festora/festora_event_screen_state.h"

#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/toast/toast_utils.h"

#include <QColor>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

using namespace festora_format;

FestoraEventLayout FestoraEventLayout::forWidth(double width)
{
    FestoraEventLayout layout;
    // At 720 the page turns wide with 32 on each side, leaving 656 of content; at 719 it has 16 on
    // each side. A width of 1600 gets (1600 - 1440) / 2 = 80 on each side.
    layout.wide = width >= 720;
    // The content never grows beyond 1440 and keeps 32 on each side.
    layout.gutter = layout.wide ? std::max((width - 1440) / 2, 32.0) : 16;
    layout.content = std::max(0.0, width - 2 * layout.gutter);
    // The lead column takes 55% of what is left after the gap, up to 720. A content of 1136 gives
    // 1108 * 0.55 = 609.4.
    layout.leadWidth = std::min((layout.content - 28) * 0.55, 720.0);
    // A cell of about 170 and its 8 of spacing, beside the lead column and its 28 gap.
    layout.sidePhotoColumns = std::clamp(int(std::ceil((layout.content - layout.leadWidth - 20) / 178)), 2, 5);
    return layout;
}

FestoraEventScreenState::FestoraEventScreenState(QObject *parent)
    : QObject(parent), m_cubit(new FestoraCubit(std::make_shared<FestoraRepository>(), this))
{
    connect(m_cubit, &FestoraCubit::stateChanged, this, &FestoraEventScreenState::stateChanged);
}

// The cubit is a child and is deleted only after this body, so it is closed while it is still
// whole.
FestoraEventScreenState::~FestoraEventScreenState() { m_cubit->close(); }

void FestoraEventScreenState::setEventId(const QString &id)
{
    // Setting the id loads nothing by itself; loading happens in componentComplete() and retry().
    if (m_eventId == id) return;
    m_eventId = id;
    emit argumentsChanged();
}

void FestoraEventScreenState::setEventArgument(const QVariant &event)
{
    m_eventArgument = event;
    // A variant that holds something else gives a null pointer here, and the page then loads by
    // id.
    m_given = event.value<std::shared_ptr<const FestoraEvent>>();
    emit argumentsChanged();
}

void FestoraEventScreenState::setWidth(double width)
{
    // qFuzzyCompare() is no use when one side is 0, so both are shifted by 1.
    if (qFuzzyCompare(m_width + 1, width + 1)) return;
    m_width = width;
    m_layout = FestoraEventLayout::forWidth(width);
    emit layoutChanged();
}

// QML calls this after the first property values are set, so the id and the record can be compared
// whatever order they were written in.
void FestoraEventScreenState::componentComplete()
{
    // The opener's record serves at once when it is the ceremony asked for.
    if (m_given && m_given->id == m_eventId) m_cubit->showEvent(*m_given);
    else retry();
}

void FestoraEventScreenState::retry() { m_cubit->loadEvent(m_eventId); }

// The pointer leads into the cubit's state and is good until that state changes. Fetch it again in
// each call and don't store it.
const FestoraEvent *FestoraEventScreenState::shownEvent() const
{
    const auto &event = m_cubit->state().event;
    return event ? &*event : nullptr;
}

QString FestoraEventScreenState::phase() const
{
    switch (m_cubit->state().status) {
    case FestoraStatus::initial:
    case FestoraStatus::loading: return QStringLiteral("loading");
    case FestoraStatus::error: return QStringLiteral("error");
    // A load that succeeded without finding a record is "missing", which is kept apart from a
    // failed load.
    case FestoraStatus::ready: return shownEvent() ? QStringLiteral("ready") : QStringLiteral("missing");
    }
    return {};
}

QString FestoraEventScreenState::title() const
{
    return shownEvent() ? shownEvent()->title() : QStringLiteral("Selection Festora");
}

QString FestoraEventScreenState::subtitle() const
{
    return shownEvent() ? shownEvent()->city + QStringLiteral(" · ") + shownEvent()->dateLabel() : QString();
}

int FestoraEventScreenState::year() const { return shownEvent() ? int(shownEvent()->year) : 0; }
QString FestoraEventScreenState::city() const { return shownEvent() ? shownEvent()->city : QString(); }
QString FestoraEventScreenState::bannerUrl() const
{
    return shownEvent() ? shownEvent()->bannerUrl.value_or(QString()) : QString();
}

QString FestoraEventScreenState::highlightsCaption() const
{
    const FestoraEvent *e = shownEvent();
    // The caption needs both a highlights video and its length; a video of unknown length gets no
    // caption.
    if (!e || !e->hasHighlights() || !e->highlightsSeconds) return {};
    return QStringLiteral("Highlights · ") + formatCeremonyLength(*e->highlightsSeconds);
}

QString FestoraEventScreenState::highlightsLabel() const
{
    const FestoraEvent *e = shownEvent();
    return e ? QStringLiteral("Play highlights, ") + e->title() + QStringLiteral(", ") + e->city : QString();
}

bool FestoraEventScreenState::hasFull() const { return shownEvent() && shownEvent()->hasFull(); }

QString FestoraEventScreenState::fullDetail() const
{
    const FestoraEvent *e = shownEvent();
    if (!e) return {};
    // Joining parts leaves no stray separator when the length is unknown. The count is there in
    // either case, and just 1 takes the singular.
    QStringList parts;
    if (e->fullSeconds) parts << formatCeremonyLength(*e->fullSeconds);
    parts << formatIndianCount(e->felicitatedCount)
                 + (e->felicitatedCount == 1 ? QStringLiteral(" topper") : QStringLiteral(" toppers"))
                 + QStringLiteral(" on stage");
    return parts.join(QStringLiteral(" · "));
}

QVariantList FestoraEventScreenState::stats() const
{
    const FestoraEvent *e = shownEvent();
    if (!e) return {};
    QVariantList rows;
    const auto add = [&](const QString &value, const QString &label) {
        // The label serves as the row's key too, so a new row needs a label of its own.
        rows << QVariantMap{{"key", label}, {"value", value}, {"label", label}};
    };
    add(formatIndianCount(e->felicitatedCount), QStringLiteral("felicitated"));
    add(e->city, QStringLiteral("venue"));
    if (e->fullSeconds) add(formatCeremonyLength(*e->fullSeconds), QStringLiteral("ceremony"));
    return rows;
}

QVariantList FestoraEventScreenState::photos() const
{
    const FestoraEvent *e = shownEvent();
    if (!e) return {};
    QVariantList rows;
    const qsizetype count = e->photos.size();
    for (qsizetype i = 0; i < count; ++i) {
        const FestoraPhoto &photo = e->photos.at(i);
        // A caption of blanks counts as none. The accessible name then gives the place counted
        // from 1, so the third of 12 is "Photo 3 of 12" while its key is 2.
        const QString caption = photo.caption.value_or(QString()).trimmed();
        rows << QVariantMap{{"key", QString::number(i)},
                            {"url", photo.url},
                            {"caption", caption},
                            {"accessibleName", caption.isEmpty() ? QStringLiteral("Photo %1 of %2").arg(i + 1).arg(count)
                                                                 : caption}};
    }
    return rows;
}

QString FestoraEventScreenState::photoCount() const { return shownEvent() ? _count(shownEvent()->photos.size()) : QString(); }

QString FestoraEventScreenState::_count(qsizetype photos)
{
    return photos == 1 ? QStringLiteral("1 photo") : QString::number(photos) + QStringLiteral(" photos");
}

bool FestoraEventScreenState::topperTappable(const FestoraTopper &topper) const
{
    // The last test asks whether a moment is set, not whether it is above zero, so a topper at
    // second 0 can be tapped.
    return shownEvent() && !shownEvent()->fullUrl.value_or(QString()).trimmed().isEmpty() && topper.timestampSeconds;
}

QVariantList FestoraEventScreenState::toppers() const
{
    const FestoraEvent *e = shownEvent();
    if (!e) return {};
    QVariantList rows;
    for (qsizetype i = 0; i < e->toppers.size(); ++i) {
        const FestoraTopper &t = e->toppers.at(i);
        const QString name = t.name.trimmed();
        const QString rank = _rankLabel(t.rank);
        QStringList details;
        // Blank parts are left out here, so the joined detail has no doubled separators.
        for (const QString &part : {_examLine(t.exam, t.year), t.post.value_or(QString()).trimmed()})
            if (!part.isEmpty()) details << part;
        // The moment is shown even when the row can't be tapped, which also needs a url for the
        // full video.
        if (t.timestampSeconds) details << QStringLiteral("at ") + formatTimestamp(*t.timestampSeconds);
        const QString detail = details.join(QStringLiteral(" · "));
        // The spoken name is put together from the parts that exist, so a topper without rank and
        // detail is read by name alone.
        QStringList spoken{name};
        if (!rank.isEmpty()) spoken << rank;
        if (!detail.isEmpty()) spoken << detail;
        rows << QVariantMap{{"key", QString::number(i)},
                            {"index", int(i)},
                            {"name", name},
                            {"rankLabel", rank},
                            {"detail", detail},
                            {"photoUrl", t.photoUrl.value_or(QString()).trimmed()},
                            {"initials", zvInitials(name)},
                            {"avatarColor", zvAvatarColor(i)},
                            {"tappable", topperTappable(t)},
                            {"accessibleName", spoken.join(QStringLiteral(", "))}};
    }
    return rows;
}

int FestoraEventScreenState::topperSplit() const
{
    // Rounds up, so the first part gets the extra one: 5 toppers split into 3 and 2, 4 into 2 and
    // 2.
    return shownEvent() ? int((shownEvent()->toppers.size() + 1) / 2) : 0;
}

QString FestoraEventScreenState::toppersNote() const
{
    const FestoraEvent *e = shownEvent();
    if (!e || e->fullUrl.value_or(QString()).trimmed().isEmpty()) return {};
    // The hint needs the full video and at least one topper with a moment, the same conditions
    // that make a row tappable; otherwise it would promise a tap that does nothing.
    const bool anyMoment = std::any_of(e->toppers.cbegin(), e->toppers.cend(),
                                       [](const FestoraTopper &t) { return t.timestampSeconds.has_value(); });
    return anyMoment ? QStringLiteral("tap to jump to their moment") : QString();
}

QString FestoraEventScreenState::_rankLabel(const std::optional<QString> &rank)
{
    const QString text = rank.value_or(QString()).trimmed();
    if (text.isEmpty()) return {};
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    // Printing the parsed number drops leading zeros and signs like "+": "007" becomes "AIR 7".
    if (isNumber) return QStringLiteral("AIR ") + QString::number(number);
    const QString upper = text.toUpper();
    // Text that already has the prefix is kept in capitals, so "air 12" gives "AIR 12". Any other
    // text gives no rank label.
    return upper.startsWith(QLatin1String("AIR")) ? upper : QString();
}

QString FestoraEventScreenState::_examLine(const std::optional<QString> &exam, const std::optional<QString> &year)
{
    const QString e = exam.value_or(QString()).trimmed();
    const QString y = year.value_or(QString()).trimmed();
    // Avoids saying the year twice: "Final 2023" with year "2023" stays as it is, while "Final"
    // becomes "Final 2023". With no exam the year stands alone.
    if (y.isEmpty() || e.endsWith(y)) return e;
    return e.isEmpty() ? y : e + QLatin1Char(' ') + y;
}

void FestoraEventScreenState::playTopper(int index)
{
    const FestoraEvent *e = shownEvent();
    // The index comes from QML and may be older than the record now shown, so both the range and
    // the tappable rule are checked again.
    if (!e || index < 0 || index >= e->toppers.size() || !topperTappable(e->toppers.at(index))) return;
    play(true, &e->toppers.at(index));
}

void FestoraEventScreenState::play(bool full, const FestoraTopper *topper)
{
    const FestoraEvent *e = shownEvent();
    if (!e) return;
    const QString url = (full ? e->fullUrl : e->highlightsUrl).value_or(QString()).trimmed();
    // A missing or blank url ends in a toast and no route is pushed. playTopper() has ruled this
    // out already, so it concerns the plain play buttons.
    if (url.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Video coming soon"));
        return;
    }
    // A topper decides the label before the full flag does, because playTopper() passes both.
    const QString label = topper ? topper->name + QStringLiteral(" on stage")
                          : full ? QStringLiteral("Full ceremony")
                                 : QStringLiteral("Highlights");
    FestoraVideoRouteArgs args{.videoUrl = url, .title = e->title()};
    args.subtitle = label + QStringLiteral(" · ") + e->city + QStringLiteral(" · ") + formatEventDate(e->date);
    // Without a topper startAt keeps its default. A topper's 75 starts the full video at 1 minute
    // 15 seconds.
    if (topper && topper->timestampSeconds) args.startAt = std::chrono::seconds(*topper->timestampSeconds);
    appRouter().push(FestoraVideoRoute(std::move(args)));
}

#include "moc_festora_event_screen_state.cpp"
