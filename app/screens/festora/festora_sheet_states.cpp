/*
 * Lays out the invitation's three answers, filters picked photos and drives two QML forms that
 * send through the hub's cubit. Both forms take one path: a guard method checks the input, raises
 * a flag that locks the form, notifies QML and starts a coroutine with copies of the data. The
 * coroutine waits in settle(), shows a toast, and touches members only once ownerGone is known to
 * be false, since the sheet can close meanwhile. A failure lowers the flag for another try;
 * success leaves it raised and emits sent() or uploaded().
 */
#include "screens/festora/festora_sheet_states.h"

#include "core/async/owned_task.h"
#include "screens/festora/festora_hub_screen_state.h"
#include "utils/logging/logging_manager.h"
#include "utils/photos/app_helper.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QUrl>
#include <QVariantMap>

namespace {

struct AnswerSize {
    double fontSize;
    double sideSpace;
};
// Ordered from largest to smallest, because forWidth() takes the first that fits and falls back on
// the last. At scale 1 the last two both draw at 13 pixels, so the third gains room only through
// side space: 2 less on each of six sides, 12 in all.
constexpr AnswerSize kAnswerSizes[] = {{14.5, 14}, {13.5, 10}, {13.0, 8}};
constexpr double kAnswerGap = 8;

} // namespace

double FestoraAnswerFit::measurePoppins(const QString &label, int pixelSize, bool extraBold)
{
    QFont font(QStringLiteral("Poppins"));
    font.setWeight(extraBold ? QFont::ExtraBold : QFont::Bold);
    // A tiny scale can cut the size to 0, which QFont does not accept as a pixel size, so 1 is the
    // floor.
    font.setPixelSize(std::max(1, pixelSize));
    return QFontMetricsF(font).horizontalAdvance(label);
}

// A scale of zero or less counts as 1. For example, 13.5 at scale 1.2 is 16.2 and gives 16.
int FestoraAnswerFit::drawnPixelSize(double fontSize, double textScale)
{
    // As a QML font's pixel size takes the product: cut toward zero.
    return int(fontSize * (textScale > 0 ? textScale : 1.0));
}

FestoraAnswerFit FestoraAnswerFit::forWidth(double available, double textScale)
{
    return forWidth(available, textScale, &FestoraAnswerFit::measurePoppins);
}

FestoraAnswerFit FestoraAnswerFit::forWidth(double available, double textScale, const Measure &measure)
{
    // Full width of one answer: the text plus its space on both sides, so a label measured at 70
    // with side space 14 needs 98.
    const auto natural = [&](const AnswerSize &size, const QString &label, bool extraBold) {
        return measure(label, drawnPixelSize(size.fontSize, textScale), extraBold) + 2 * size.sideSpace;
    };
    FestoraAnswerFit fit;
    for (const AnswerSize &size : kAnswerSizes) {
        const double yes = natural(size, QStringLiteral("Yes, I'll attend"), true);
        const double maybe = natural(size, QStringLiteral("Maybe"), false);
        const double no = natural(size, QStringLiteral("Can't make it"), false);
        const double slack = available - yes - maybe - no - 2 * kAnswerGap;
        // A slack of exactly 0 still fits; below 0 the row would overflow, so the next size is
        // tried.
        if (slack < 0) continue;
        fit.fontSize = size.fontSize;
        fit.pixelSize = drawnPixelSize(size.fontSize, textScale);
        fit.sideSpace = size.sideSpace;
        // The shares add up to 1.3 + 1 + 1 = 3.3 parts: a slack of 33 gives this answer 13 more
        // and the other two 10 each.
        fit.yesWidth = yes + 1.3 * slack / 3.3;
        fit.maybeWidth = maybe + slack / 3.3;
        // The last one takes what is left, so rounding never spills a pixel.
        fit.noWidth = std::max(0.0, available - fit.yesWidth - fit.maybeWidth - 2 * kAnswerGap);
        return fit;
    }
    const AnswerSize &smallest = std::end(kAnswerSizes)[-1];
    fit.fontSize = smallest.fontSize;
    fit.pixelSize = drawnPixelSize(smallest.fontSize, textScale);
    fit.sideSpace = smallest.sideSpace;
    fit.twoLines = true;
    // The first answer has a row to itself and the other two split the second around one gap: 300
    // available gives 300, then 146 and 146. The floors at 0 cover a width smaller than the gap.
    fit.yesWidth = std::max(0.0, available);
    fit.maybeWidth = fit.noWidth = std::max(0.0, (available - kAnswerGap) / 2);
    return fit;
}

FestoraPhotoPick FestoraPhotoPick::judge(const QStringList &picked, int free,
                                         const std::function<qint64(const QString &)> &sizeOf)
{
    static const QStringList kinds{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                   QStringLiteral("webp")};
    FestoraPhotoPick pick;
    // Clamped so that a negative allowance looks at nothing and a large one stops at the end of
    // the list. Files past the allowance do not count as skipped; only the last toast speaks of
    // them.
    const int looked = std::clamp(free, 0, int(picked.size()));
    for (int i = 0; i < looked; ++i) {
        const QString &file = picked.at(i);
        // The text after the last dot decides, in any letter case: "a.b.PNG" is png. A name
        // without a dot has an empty type and is skipped.
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        const QString kind = dot < 0 ? QString() : file.mid(dot + 1).toLower();
        if (kinds.contains(kind)) {
            const qint64 bytes = sizeOf(file);
            // A negative size drops the file just as a wrong type does. The limit itself passes:
            // 10485760 bytes are kept, one more is not.
            if (bytes >= 0 && bytes <= maxBytes) {
                pick.kept << file;
                continue;
            }
        }
        ++pick.skipped;
    }
    // Both toasts can appear. With 5 picked, 3 free and one GIF among the first 3, this one says
    // that 1 photo was skipped and the next tells of the limit.
    if (pick.skipped > 0)
        pick.toasts << (pick.skipped == 1 ? QStringLiteral("1 photo was")
                                          : QString::number(pick.skipped) + QStringLiteral(" photos were"))
                           + QStringLiteral(" skipped: JPEG, PNG or WebP under 10 MB only");
    if (picked.size() > free) pick.toasts << QStringLiteral("You can add up to 10 photos at a time");
    return pick;
}

// --- The selection form -----------------------------------------------------

FestoraSelectionForm::FestoraSelectionForm(QObject *parent) : QObject(parent) {}

void FestoraSelectionForm::setHub(FestoraHubScreenState *hub)
{
    if (m_hub == hub) return;
    // Set before yearHint() runs below, which reads the clock from m_hub. A new hub overwrites the
    // typed year; a null one leaves the year and the subtitle's ceremony as they were.
    m_hub = hub;
    if (hub) {
        const auto &upcoming = hub->cubit().state().upcoming;
        m_ceremonyYear = upcoming ? std::optional<qint64>(upcoming->year) : std::nullopt;
        m_year = yearHint();
        emit changed();
    }
    emit hubChanged();
}

QString FestoraSelectionForm::subtitle() const
{
    return m_ceremonyYear ? QStringLiteral("For an invite to Festora ") + QString::number(*m_ceremonyYear)
                          : QStringLiteral("For an invite to the next Festora");
}

QString FestoraSelectionForm::yearHint() const
{
    const QDateTime now = m_hub ? m_hub->clock().now() : Clock::system().now();
    return QString::number(now.toLocalTime().date().year()).rightJustified(4, QLatin1Char('0'));
}

void FestoraSelectionForm::submit()
{
    if (m_submitting || !m_hub) return;
    const QString exam = m_exam.trimmed();
    const QString year = m_year.trimmed();
    const QString rank = m_rank.trimmed();
    const QString post = m_post.trimmed();
    if (exam.isEmpty() || post.isEmpty() || year.size() != 4) {
        // With exam and post filled in, only the year can have failed, so it gets its own message.
        ToastUtils::showToast(!exam.isEmpty() && !post.isEmpty() ? QStringLiteral("Enter the year of your result")
                                                                 : QStringLiteral("Fill in your exam, year and post"));
        return;
    }
    // Raised before send() starts, so a second tap stops at the guard above. A blank rank travels
    // as nullopt, not as an empty string.
    m_submitting = true;
    emit changed();
    send(exam, post, rank.isEmpty() ? std::nullopt : std::optional<QString>(rank), year);
}

// Parameters are taken by value because the coroutine outlives submit() and its locals; references
// would dangle after the first suspension.
QCoro::Task<> FestoraSelectionForm::send(QString exam, QString post, std::optional<QString> rank, QString year)
{
    // The hub's state holder outlives the sheet only while the hub is open.
    const QPointer<FestoraHubScreenState> hub = m_hub;
    // QCoro tasks start at once, so the hub that submit() found to be non-null is still there when
    // this call is made.
    const auto outcome = co_await settle(this, hub->cubit().submitSelection(exam, post, rank, year));
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("Festora selection submit failed"), outcome.failure);
        // Shown before the ownerGone check: no member is used here, so the user hears of the
        // result even after the sheet has closed.
        ToastUtils::showToast(FestoraCubit::failureMessage(outcome.failure));
        if (outcome.ownerGone) co_return;
        m_submitting = false;
        emit changed();
        co_return;
    }
    ToastUtils::showToast(*outcome.value);
    if (outcome.ownerGone) co_return;
    emit sent();
}

// --- The photos form --------------------------------------------------------

FestoraPhotosForm::FestoraPhotosForm(QObject *parent) : QObject(parent) {}

void FestoraPhotosForm::setHub(FestoraHubScreenState *hub)
{
    if (m_hub == hub) return;
    m_hub = hub;
    // The ceremonies as they were when the sheet opened.
    m_past = hub ? hub->cubit().state().past : QList<FestoraEvent>();
    // The index points into the list just copied, so it starts again at the first entry. Photos
    // already chosen stay.
    m_ceremony = 0;
    emit changed();
}

QString FestoraPhotosForm::ceremonyLabel() const
{
    if (m_ceremony >= m_past.size()) return {};
    const FestoraEvent &e = m_past.at(m_ceremony);
    return QStringLiteral("Selection Festora ") + QString::number(e.year) + QStringLiteral(" · ") + e.city;
}

QVariantList FestoraPhotosForm::ceremonyOptions() const
{
    // Each "value" is the index into m_past that chooseCeremony() takes back.
    QVariantList options;
    for (int i = 0; i < m_past.size(); ++i)
        options << QVariantMap{{"value", i},
                               {"label", QString::number(m_past.at(i).year) + QStringLiteral(" · ") + m_past.at(i).city}};
    return options;
}

QStringList FestoraPhotosForm::photos() const
{
    QStringList urls;
    for (const QString &file : m_files) urls << QUrl::fromLocalFile(file).toString();
    return urls;
}

QString FestoraPhotosForm::countLabel() const
{
    return QStringLiteral("Photos · ") + QString::number(m_files.size()) + QStringLiteral(" of ")
           + QString::number(FestoraPhotoPick::maxPhotos);
}

QString FestoraPhotosForm::uploadLabel() const
{
    if (m_uploading) return QStringLiteral("Uploading…");
    if (m_files.isEmpty()) return QStringLiteral("Upload");
    return QStringLiteral("Upload ") + QString::number(m_files.size())
           + (m_files.size() == 1 ? QStringLiteral(" photo") : QStringLiteral(" photos"));
}

void FestoraPhotosForm::chooseCeremony(int index)
{
    if (!canPickCeremony() || index < 0 || index >= m_past.size() || index == m_ceremony) return;
    m_ceremony = index;
    emit changed();
}

void FestoraPhotosForm::removePhoto(int index)
{
    if (m_uploading || index < 0 || index >= m_files.size()) return;
    m_files.removeAt(index);
    emit changed();
}

void FestoraPhotosForm::addPhotos()
{
    // One dialog at a time: a second tap while it is open asks nothing more.
    if (!canAdd() || m_picking) return;
    pick();
}

QCoro::Task<> FestoraPhotosForm::pick()
{
    m_picking = true;
    // addPhotos() has checked canAdd(), so at least 1 is free; 7 chosen photos leave 3.
    const int free = FestoraPhotoPick::maxPhotos - int(m_files.size());
    const auto outcome = co_await settle(
        this, PhotoPicker::instance().pickImages(free, quality, QSize(longestSide, longestSide)));
    // Lowered before the failure and empty-pick exits, since either would otherwise block adding
    // from then on. A form that is gone must not be written to.
    if (!outcome.ownerGone) m_picking = false;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("Festora photo pick failed"), outcome.failure);
        ToastUtils::showToast(QStringLiteral("Couldn't open your photos"));
        co_return;
    }
    const QStringList &picked = *outcome.value;
    if (picked.isEmpty()) co_return;
    const FestoraPhotoPick judged
        = FestoraPhotoPick::judge(picked, free, [](const QString &file) {
        // The -1 makes judge() skip a file that does not exist.
        const QFileInfo info(file);
        return info.exists() ? info.size() : qint64(-1);
    });
    for (const QString &toast : judged.toasts) ToastUtils::showToast(toast);
    if (outcome.ownerGone || judged.kept.isEmpty()) co_return;
    // Photos removed while the dialog was open leave room; none added past ten.
    m_files << judged.kept.mid(0, FestoraPhotoPick::maxPhotos - m_files.size());
    emit changed();
}

void FestoraPhotosForm::upload()
{
    if (m_uploading || !m_hub) return;
    if (m_files.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Add at least one photo"));
        return;
    }
    // True only when there is no past ceremony, as chooseCeremony() keeps the index in range. It
    // returns before the lock is raised.
    if (m_ceremony >= m_past.size()) return;
    m_uploading = true;
    emit changed();
    // send() gets its own copies, so later changes to the form do not reach a running upload.
    send(m_past.at(m_ceremony).id, m_files);
}

QCoro::Task<> FestoraPhotosForm::send(QString eventId, QStringList files)
{
    const QPointer<FestoraHubScreenState> hub = m_hub;
    const auto outcome = co_await settle(this, hub->cubit().uploadPhotos(eventId, files));
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("Festora photo upload failed"), outcome.failure);
        ToastUtils::showToast(FestoraCubit::failureMessage(outcome.failure));
        if (outcome.ownerGone) co_return;
        m_uploading = false;
        emit changed();
        co_return;
    }
    ToastUtils::showToast(*outcome.value);
    if (outcome.ownerGone) co_return;
    emit uploaded();
}

#include "moc_festora_sheet_states.cpp"
