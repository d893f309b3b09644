/*
 * Drives one sheet that can show bookmarks, weekly or monthly PDFs, quizzes or videos. setKind()
 * needs the screen to be set; it builds a paged list whose loader fetches that kind and stores
 * each item as a QVariant. The list's signals are passed on as changed(), which marks the cached
 * rows stale, and rows() then turns the items into maps for QML. Actions come back with the index
 * from such a map, and item() finds the value again, whose exact type decides what happens.
 */
#include "screens/current_affairs/ca_list_sheet_state.h"

#include <QLocale>

namespace {


// The typed pages become one page type that a single list model can hold. fromValue() keeps the
// item's own type, which dateOf(), buildRows() and open() later test for.
template <typename T>
CaPage<QVariant> wrap(const CaPage<T> &page)
{
    CaPage<QVariant> out;
    for (const T &item : page.items) out.items.append(QVariant::fromValue(item));
    out.total = page.total;
    out.page = page.page;
    out.hasMore = page.hasMore;
    out.meta = page.meta;
    return out;
}

// An item of another type gives an invalid date.
QDate dateOf(const QVariant &v)
{
    if (v.canConvert<CaQuizRow>() && v.metaType() == QMetaType::fromType<CaQuizRow>()) return v.value<CaQuizRow>().date;
    if (v.metaType() == QMetaType::fromType<CaVideoRow>()) return v.value<CaVideoRow>().date;
    if (v.metaType() == QMetaType::fromType<CaBookmark>()) return v.value<CaBookmark>().date;
    if (v.metaType() == QMetaType::fromType<CaPack>()) return v.value<CaPack>().from;
    return {};
}

} // namespace

CaListSheetState::CaListSheetState(QObject *parent) : QObject(parent)
{
    // First of all that hear the change, so that each reads the new rows.
    connect(this, &CaListSheetState::changed, this, [this] { m_rowsStale = true; });
}

CaListSheetState::~CaListSheetState()
{
    // m_searchTimer holds a value only while a search is waiting, since the callback clears it.
    // The callback uses this object, so it must not fire afterwards.
    if (m_searchTimer) m_clock->cancel(*m_searchTimer);
}

// Must be called with m_screen set. Kind, language and filter are fixed when the loader is made,
// so a change of any of them needs a new loader. The filter matters for videos only.
CaListModel::Loader CaListSheetState::loaderFor(std::optional<CaVideoSearch> filter)
{
    // The sheet may close while a page is on its way: the loader holds a
    // repository of its own.
    CurrentAffairsRepository repository = m_screen->cubit()->repository();
    const QString kind = m_kind;
    const bool hindi = m_screen->hindi();
    return [repository, kind, hindi, filter](int page) mutable -> QCoro::Task<CaPage<QVariant>> {
        if (kind == QLatin1String("bookmarks")) co_return wrap(co_await repository.getBookmarks(page));
        if (kind == QLatin1String("weekly")) co_return wrap(co_await repository.getPacks(CaPackKind::weekly, page));
        if (kind == QLatin1String("monthly")) co_return wrap(co_await repository.getPacks(CaPackKind::monthly, page));
        if (kind == QLatin1String("quizzes")) co_return wrap(co_await repository.getQuizzes(page));
        co_return wrap(co_await repository.getVideos(filter ? filter->date : std::nullopt, hindi,
                                                     filter ? filter->month : std::nullopt, page));
    };
}

void CaListSheetState::setKind(const QString &kind)
{
    // Without a screen the kind is not stored either, so the same call works once the screen is
    // there.
    if (kind == m_kind || !m_screen) return;
    m_kind = kind;
    // Replacing the model destroys the former one together with its connections, so its signals no
    // longer arrive here.
    m_list = std::make_unique<CaListModel>(loaderFor(std::nullopt));
    for (auto signal : {&PagedListModelBase::loadingChanged, &PagedListModelBase::loadingMoreChanged,
                        &PagedListModelBase::loadMoreFailedChanged, &PagedListModelBase::hasMoreChanged, &PagedListModelBase::errorTextChanged,
                        &PagedListModelBase::countChanged})
        connect(m_list.get(), signal, this, &CaListSheetState::changed);
    // The total and the figures come with a page; rows refreshed in place
    // change no count.
    connect(m_list.get(), &PagedListModelBase::pageSettled, this, [this] {
        // The order counts: changed() marks the rows stale before those who hear pageSettled()
        // read them.
        emit changed();
        emit pageSettled();
    });
    connect(m_list.get(), &QAbstractItemModel::dataChanged, this, &CaListSheetState::changed);
    // Comes after the connections, so that signals sent while the first load starts are heard.
    m_list->reload();
    emit changed();
}

QString CaListSheetState::title() const
{
    if (m_kind == QLatin1String("bookmarks")) return QStringLiteral("Bookmarks");
    if (m_kind == QLatin1String("weekly")) return QStringLiteral("Weekly PDFs");
    if (m_kind == QLatin1String("monthly")) return QStringLiteral("Monthly PDFs");
    if (m_kind == QLatin1String("quizzes")) return QStringLiteral("Daily quizzes");
    return QStringLiteral("Daily videos");
}

QString CaListSheetState::subtitle() const
{
    if (m_kind == QLatin1String("videos")) return QStringLiteral("Latest first · PDF and quiz for every day");
    if (m_kind == QLatin1String("quizzes") && m_list) {
        // Without page figures value() yields a default CaQuizStats, so the line below also asks
        // whether the meta is valid before it trusts the number.
        const auto stats = m_list->meta().value<CaQuizStats>();
        if (m_list->meta().isValid() && stats.questionsPerQuiz)
            return QString::number(*stats.questionsPerQuiz) + QStringLiteral(" questions a day · latest first");
    }
    return QStringLiteral("Latest first");
}

QVariantList CaListSheetState::stats() const
{
    if (m_kind != QLatin1String("quizzes") || !m_list) return {};
    const QVariant meta = m_list->meta();
    // Before a page has brought its figures all three values show a dash. The average can stay a
    // dash after that, as it is optional in its own right.
    const bool known = meta.isValid();
    const CaQuizStats s = meta.value<CaQuizStats>();
    const QString dash = QStringLiteral("—");
    return {QVariantMap{{QStringLiteral("value"), known ? QString::number(s.attempted) : dash}, {QStringLiteral("label"), QStringLiteral("attempted")}},
            QVariantMap{{QStringLiteral("value"), known ? QString::number(s.left()) : dash}, {QStringLiteral("label"), QStringLiteral("left")}},
            QVariantMap{{QStringLiteral("value"), known && s.averagePct ? QString::number(*s.averagePct) + QLatin1Char('%') : dash},
                        {QStringLiteral("label"), QStringLiteral("average")}}};
}

QVariantList CaListSheetState::rows() const
{
    // QML may read the rows several times for one change, so they are built once and kept.
    // Anything new that buildRows() depends on has to lead to changed(), or the old rows stay on
    // show.
    if (m_rowsStale) {
        m_rows = buildRows();
        m_rowsStale = false;
    }
    return m_rows;
}

QVariantList CaListSheetState::buildRows() const
{
    QVariantList out;
    // A query that could not be read shows no rows, although the list may still hold those of the
    // search before.
    if (!m_list || !m_screen || m_invalid) return out;
    const QList<QVariant> items = m_list->items();
    const QDate today = caToday();
    const bool hi = m_screen->hindi();
    const bool byMonth = m_kind == QLatin1String("quizzes") || m_kind == QLatin1String("videos");
    QList<std::pair<QDate, QList<int>>> groups;
    {
        QList<int> indexes;
        for (int i = 0; i < items.size(); ++i) indexes.append(i);
        // Indexes are grouped instead of items, so that each row keeps its place in the list. With
        // items 0 to 2 in March and item 3 in February the output is a header, three rows, a
        // header and one row: item 3 stands sixth but carries index 3.
        if (byMonth) groups = caByMonth<int>(indexes, [&](const int &i) { return dateOf(items[i]); });
        else groups = {{QDate(), indexes}};
    }
    for (const auto &[month, group] : groups) {
        if (byMonth)
            out.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("header")},
                                   {QStringLiteral("key"), QStringLiteral("month ") + month.toString(Qt::ISODate)},
                                   {QStringLiteral("title"), caEnglishDate(month, QStringLiteral("MMMM yyyy")).toUpper()},
                                   {QStringLiteral("count"), int(group.size())}});
        for (int n = 0; n < group.size(); ++n) {
            const int i = group[n];
            const QVariant &v = items[i];
            // `index` is what open(), review() and the other row actions expect, not the position
            // in this output. `last` marks the end of a month's group, or of the whole list where
            // there are no months.
            QVariantMap row{{QStringLiteral("type"), QStringLiteral("row")}, {QStringLiteral("index"), i},
                            {QStringLiteral("key"), QStringLiteral("row ") + QString::number(i)},
                            {QStringLiteral("last"), n == group.size() - 1}};
            if (v.metaType() == QMetaType::fromType<CaQuizRow>()) {
                const CaQuizRow r = v.value<CaQuizRow>();
                const bool locked = m_screen->quizLocked(r.date, r.quiz);
                QString sub;
                // The first case that holds wins: a lock hides any score, and an attempt without a
                // result reads just "Attempted".
                if (locked) sub = QStringLiteral("Unlocks after today's video, audio, PDF or stories");
                else if (r.quiz.result) sub = QStringLiteral("Scored %1/%2").arg(r.quiz.result->score).arg(r.quiz.result->total);
                else if (r.quiz.isAttempted) sub = QStringLiteral("Attempted");
                else sub = QStringLiteral("%1 questions · not attempted").arg(r.quiz.questionCount);
                row.insert(QStringLiteral("title"), caQuizTitle(r.date, today));
                row.insert(QStringLiteral("subtitle"), sub);
                row.insert(QStringLiteral("locked"), locked);
                row.insert(QStringLiteral("attempted"), r.quiz.isAttempted);
                row.insert(QStringLiteral("action"), r.quiz.isAttempted ? QStringLiteral("Retry") : QStringLiteral("Start"));
                row.insert(QStringLiteral("day"), r.date.day());
                row.insert(QStringLiteral("month"), caEnglishDate(r.date, QStringLiteral("MMM")).toUpper());
                // An attempted quiz offers the PDF of its attempt, in the reading language.
                row.insert(QStringLiteral("pdfTestId"), r.quiz.isAttempted ? r.quiz.seriesId : QString());
                row.insert(QStringLiteral("pdfLanguage"), hi ? QStringLiteral("hi") : QStringLiteral("en"));
            } else if (v.metaType() == QMetaType::fromType<CaVideoRow>()) {
                const CaVideoRow r = v.value<CaVideoRow>();
                QStringList meta;
                // A video without views shows no count instead of "0 views".
                if (r.video.views >= 1)
                    meta << CurrentAffairsScreenState::compact(r.video.views) + (r.video.views == 1 ? QStringLiteral(" view") : QStringLiteral(" views"));
                if (r.video.teacherName) meta << *r.video.teacherName;
                row.insert(QStringLiteral("title"), caDayTitle(r.date, today));
                row.insert(QStringLiteral("subtitle"), meta.join(QStringLiteral(" · ")));
                row.insert(QStringLiteral("thumbnailUrl"), r.video.thumbnailUrl.value_or(QString()));
                row.insert(QStringLiteral("duration"), r.video.durationSec ? CurrentAffairsScreenState::duration(*r.video.durationSec) : QString());
                // Only flags go to QML; openRowPdf() and openRowQuiz() look the item up again and
                // check for themselves.
                row.insert(QStringLiteral("pdf"), r.pdf.has_value());
                row.insert(QStringLiteral("quiz"), r.quiz.has_value());
            } else if (v.metaType() == QMetaType::fromType<CaBookmark>()) {
                const CaBookmark b = v.value<CaBookmark>();
                row.insert(QStringLiteral("title"), b.story.title(hi));
                row.insert(QStringLiteral("subtitle"), caDayTitle(b.date, today) + QStringLiteral(" · ") + b.story.category);
            } else if (v.metaType() == QMetaType::fromType<CaPack>()) {
                const CaPack p = v.value<CaPack>();
                // A pack with a week number is titled by it, any other by its month, or by its
                // first day when no month is given. The subtitle reads like "4 Mar – 10 Mar 2024".
                row.insert(QStringLiteral("title"), p.week ? QStringLiteral("Week %1").arg(*p.week)
                                                   : caEnglishDate(p.month.value_or(p.from), QStringLiteral("MMMM yyyy")));
                row.insert(QStringLiteral("subtitle"), caEnglishDate(p.from, QStringLiteral("d MMM")) + QStringLiteral(" – ")
                                                           + caEnglishDate(p.to, QStringLiteral("d MMM yyyy")));
                row.insert(QStringLiteral("action"), QStringLiteral("PDF"));
            }
            out.append(row);
        }
    }
    return out;
}

QString CaListSheetState::emptyText() const
{
    // For an unreadable query countLine() gives the hint, so nothing is said here.
    if (!m_list || !m_list->isEmpty() || m_invalid) return {};
    if (m_kind == QLatin1String("videos"))
        return m_query.isEmpty() ? QStringLiteral("No videos yet.") : QStringLiteral("No videos for ") + m_query;
    if (m_kind == QLatin1String("quizzes")) return QStringLiteral("No quizzes yet.");
    if (m_kind == QLatin1String("bookmarks")) return QStringLiteral("No bookmarks yet.");
    return QStringLiteral("No PDFs yet.");
}

QString CaListSheetState::countLine() const
{
    if (m_kind != QLatin1String("videos") || !m_list) return {};
    // Has to come before the checks on the list: an unreadable query starts no reload, so the list
    // still has its earlier count.
    if (m_invalid) return QStringLiteral("Search by a date or a month");
    if (m_list->failed() || m_list->count() == 0) return {};
    // This is the total reported with the pages, which can be larger than the number of rows
    // loaded so far.
    const qint64 total = m_list->total();
    return QString::number(total) + (total == 1 ? QStringLiteral(" video") : QStringLiteral(" videos"));
}

void CaListSheetState::reload()
{
    if (m_list) m_list->reload();
}

void CaListSheetState::retryLoadMore()
{
    if (m_list) m_list->retryLoadMore();
}

void CaListSheetState::viewEndAt(qreal remaining, qreal offset)
{
    if (m_list) m_list->viewEndAt(remaining, offset);
}

// An index out of range gives an invalid QVariant. Its type matches none of the row types, so the
// actions below then do nothing.
QVariant CaListSheetState::item(int index) const
{
    if (!m_list || index < 0 || index >= m_list->count()) return {};
    return m_list->rows().at(index).item;
}

// True comes back only for a bookmark, once its story has been asked for. Quizzes, videos, PDFs
// and an index without an item give false.
bool CaListSheetState::open(int index)
{
    const QVariant v = item(index);
    if (!m_screen || !v.isValid()) return false;
    if (v.metaType() == QMetaType::fromType<CaQuizRow>()) {
        const CaQuizRow r = v.value<CaQuizRow>();
        // The callback runs when the student returns, and by then the sheet may have been
        // destroyed.
        const QPointer<CaListSheetState> self(this);
        // Back from a quiz: every page loaded so far again, statistics too.
        m_screen->openQuiz(r.quiz, r.date, false, [self] {
            if (self && self->m_list) self->m_list->refreshShownPages();
        });
        return false;
    }
    if (v.metaType() == QMetaType::fromType<CaVideoRow>()) {
        const CaVideoRow r = v.value<CaVideoRow>();
        m_screen->playVideo(r.video, r.date);
        return false;
    }
    if (v.metaType() == QMetaType::fromType<CaBookmark>()) {
        const CaBookmark b = v.value<CaBookmark>();
        m_screen->openStory(b.date, b.story.id);
        return true;
    }
    if (v.metaType() == QMetaType::fromType<CaPack>()) {
        const CaPack p = v.value<CaPack>();
        // A pack covers a range of days, so no single date is passed, unlike the PDF of a video
        // row.
        m_screen->openPdf(p.pdf, title(), std::nullopt);
    }
    return false;
}

void CaListSheetState::review(int index)
{
    const QVariant v = item(index);
    // Only an attempted quiz can be reviewed. The last argument is true here and false where a
    // quiz is started, and no callback is passed, so coming back does not refresh the list.
    if (m_screen && v.metaType() == QMetaType::fromType<CaQuizRow>() && v.value<CaQuizRow>().quiz.isAttempted)
        m_screen->openQuiz(v.value<CaQuizRow>().quiz, v.value<CaQuizRow>().date, true);
}

void CaListSheetState::openRowPdf(int index)
{
    const QVariant v = item(index);
    if (!m_screen || v.metaType() != QMetaType::fromType<CaVideoRow>()) return;
    const CaVideoRow r = v.value<CaVideoRow>();
    if (r.pdf) m_screen->openPdf(*r.pdf, QStringLiteral("Current Affairs ") + caEnglishDate(r.date, QStringLiteral("d MMM yyyy")), r.date);
}

void CaListSheetState::openRowQuiz(int index)
{
    const QVariant v = item(index);
    if (!m_screen || v.metaType() != QMetaType::fromType<CaVideoRow>()) return;
    const CaVideoRow r = v.value<CaVideoRow>();
    // Unlike open(), this passes no callback, so the video list is not refreshed after the quiz.
    if (r.quiz) m_screen->openQuiz(*r.quiz, r.date, false);
}

void CaListSheetState::search(const QString &text)
{
    // The text is stored at once, but the list follows only when the timer fires. Each call
    // cancels the waiting timer and starts another, so quick typing leads to one search, for the
    // last text.
    m_query = text.trimmed();
    if (m_searchTimer) m_clock->cancel(*m_searchTimer);
    m_searchTimer = m_clock->callLater(400, this, [this] {
        // Cleared first, because this timer has fired and must not be cancelled by a later search
        // or the destructor.
        m_searchTimer.reset();
        if (!m_list || !m_screen) return;
        if (m_query.isEmpty()) {
            m_invalid = false;
            emit changed();
            // The loader without a filter has to be in place before reload(), which fetches the
            // pages anew.
            m_list->setLoader(loaderFor(std::nullopt));
            m_list->reload();
            return;
        }
        const std::optional<CaVideoSearch> found = caParseVideoSearch(m_query, caToday());
        // Set before changed() is emitted, because rows(), emptyText() and countLine() all read
        // it.
        m_invalid = !found;
        emit changed();
        // A query that names no date or month is not sent.
        if (!found) return;
        // The new loader carries the date or month found, in the language the screen has now.
        m_list->setLoader(loaderFor(found));
        m_list->reload();
    });
}

#include "moc_ca_list_sheet_state.cpp"
