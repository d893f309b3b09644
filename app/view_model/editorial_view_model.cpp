/*
 * Cuts an article's HTML into numbered words that can be tapped or walked by keyboard, lists
 * editorials by day, and looks up meanings. The number bodyBlocks gives a piece ties the rest
 * together: it indexes m_pieces, m_words and the laid-out boxes, and m_wordCursor holds it.
 * setBody rebuilds these whenever a load or an action brings an editorial, then checks the mark
 * against them. Requests run as coroutines awaited through settle, and ownerGone has to be tested
 * before a member is touched again. load and lookUp share one state and the changed() signal,
 * while actions leave the state alone.
 */
#include "view_model/editorial_view_model.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "utils/html/html_dom.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace editorial_text {

QString cleanWord(const QString &text)
{
    // By character class rather than by pattern: every word of a long
    // article passes here before its first lines are drawn.
    const QString lower = text.toLower();
    QString out;
    out.reserve(lower.size());
    bool letter = false;
    const QChar *chars = lower.constData();
    for (qsizetype i = 0, size = lower.size(); i < size;) {
        char32_t code = chars[i].unicode();
        qsizetype length = 1;
        // A letter outside the basic plane takes two QChars and must be classed as one code point.
        // The bound on i + 1 keeps the read inside the text; an unpaired half is classed alone, is
        // no letter, and drops out.
        if (QChar::isHighSurrogate(code) && i + 1 < size && chars[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(chars[i], chars[i + 1]);
            length = 2;
        }
        const bool isLetter = QChar::isLetter(code);
        // Marks alone (a stray accent) are no word.
        if (isLetter || QChar::isMark(code)) out.append(chars + i, length);
        letter = letter || isLetter;
        i += length;
    }
    return letter ? out : QString();
}

QString editorialDate(const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) return {};
    // The plain ISO form is tried only when the one with milliseconds yields no valid moment; a
    // text neither can read gives an empty date, which metaLine leaves out.
    QDateTime moment = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!moment.isValid()) moment = QDateTime::fromString(*text, Qt::ISODate);
    if (!moment.isValid()) return {};
    // The move to local time comes before the day is taken: "2025-03-05T20:00:00Z" shows as "6 Mar
    // 2025" at UTC+05:30. The fixed English locale keeps month names independent of the system
    // language.
    return QLocale(QLocale::English).toString(moment.toLocalTime().date(), QStringLiteral("d MMM yyyy"));
}

QString editorialTagLabel(const std::optional<QString> &tag)
{
    if (!tag) return {};
    return tag->toUpper().replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString metaLine(const std::optional<QString> &subject, const std::optional<QString> &time)
{
    QStringList parts;
    // An absent subject and an empty one are treated alike, so no separator is left dangling
    // beside the date.
    if (!subject.value_or(QString()).isEmpty()) parts << *subject;
    const QString date = editorialDate(time);
    if (!date.isEmpty()) parts << date;
    return parts.join(QStringLiteral(" · "));
}

QVariantList bodyBlocks(const QString &html) { return bodyBlocks(html, nullptr, nullptr); }

// Walks the top-level children once. Anything but a paragraph collects in `pending` until the next
// paragraph or the end flushes it, which keeps the blocks in document order. "<p>Hello,
// all</p><ul>...</ul><p>2024 ends</p>" gives a words block with pos 0 and 1, an html block, then a
// words block with pos 2 and 3; the cleaned words are "hello", "all", "" and "ends".
QVariantList bodyBlocks(const QString &html, QStringList *texts, QStringList *words)
{
    QVariantList blocks;
    if (html.trimmed().isEmpty()) return blocks;
    const HtmlDocument document = HtmlDocument::parseFragment(html);
    QString pending;
    int pos = 0;
    const auto flush = [&] {
        // White space between two paragraphs would otherwise become an html block of its own.
        if (!pending.trimmed().isEmpty())
            blocks.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("html")}, {QStringLiteral("html"), pending}});
        pending.clear();
    };
    const QString textKey = QStringLiteral("text"), wordKey = QStringLiteral("word"), posKey = QStringLiteral("pos");
    for (const auto &child : document.root().children()) {
        if (child->is(QLatin1StringView("p"))) {
            flush();
            // Inline markup inside a paragraph is dropped: every word is a piece of its own.
            QVariantList pieces;
            // A paragraph's words part at any white space and at <br>: a line
            // break inside a piece would stand it two lines tall on a line of
            // one, and words either side of a <br> are two. A space that must not break stays in its piece.
            const auto parts = [](QChar c) { return c.isSpace() && c != QChar(0xA0) && c != QChar(0x2007) && c != QChar(0x202F); };
            const QString text = child->textContent(QLatin1Char('\n'));
            const QChar *chars = text.constData();
            for (qsizetype i = 0, size = text.size(); i < size;) {
                while (i < size && parts(chars[i])) ++i;
                const qsizetype start = i;
                while (i < size && !parts(chars[i])) ++i;
                // Trailing white space leaves nothing after it, and stopping here avoids adding an
                // empty piece.
                if (i == start) break;
                const QString piece = text.mid(start, i - start);
                const QString word = cleanWord(piece);
                // `pos` counts every piece, also one whose cleaned word is empty, and runs on
                // across paragraphs. That keeps it equal to the index in `texts` and `words`,
                // provided both lists were empty at the start.
                pieces.append(QVariantMap{{textKey, piece}, {wordKey, word}, {posKey, pos++}});
                if (texts) texts->append(piece);
                if (words) words->append(word);
            }
            blocks.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("words")}, {QStringLiteral("words"), pieces}});
        } else {
            pending += child->outerHtml();
        }
    }
    flush();
    return blocks;
}

QVariantList bodyPieces(const QVariantList &blocks)
{
    QVariantList pieces;
    // An html block has no "words" entry and so adds an empty list.
    for (const QVariant &block : blocks) pieces += block.toMap().value(QStringLiteral("words")).toList();
    return pieces;
}

// Only the sign of `step` counts, and 0 goes forward. With the words "", "rain", "", "falls", a
// step forward goes from -1 to 1, from 1 to 3, and from 3 stays at 3.
int stepWord(const QStringList &words, int from, int step)
{
    const int size = int(words.size());
    const int direction = step < 0 ? -1 : 1;
    // From nowhere the walk starts just outside the list, at -1 or `size`, so that the first move
    // lands on the end piece itself.
    int at = from < 0 || from >= size ? (direction > 0 ? -1 : size) : from;
    for (at += direction; at >= 0 && at < size; at += direction)
        if (!words.at(at).isEmpty()) return at;
    // At an end: stay on a word already marked, else there is none to mark.
    return from >= 0 && from < size && !words.at(from).isEmpty() ? from : -1;
}

int stepLine(const QStringList &words, const QList<QRectF> &boxes, int from, int step)
{
    // The shorter list sets the range, as both are read at the same index.
    const int size = int(std::min(words.size(), boxes.size()));
    const auto shownWord = [&](int at) { return !words.at(at).isEmpty() && !boxes.at(at).isEmpty(); };
    // Without a box for the mark there is no line to measure from, so the step goes by word
    // instead.
    if (from < 0 || from >= size || !shownWord(from)) return stepWord(words, from, step);
    const QRectF mark = boxes.at(from);
    // Multiplying by the direction makes distances ahead positive both ways, so one comparison
    // serves up and down.
    const double direction = step < 0 ? -1 : 1;
    // Pieces of one line share their middle within half a line.
    const double half = mark.height() / 2;
    std::optional<double> line;
    for (int at = 0; at < size; ++at) {
        if (!shownWord(at)) continue;
        const double beyond = (boxes.at(at).center().y() - mark.center().y()) * direction;
        if (beyond > half && (!line || beyond < *line)) line = beyond;
    }
    if (!line) return from;
    int best = from;
    double bestAcross = 0;
    for (int at = 0; at < size; ++at) {
        if (!shownWord(at)) continue;
        const double beyond = (boxes.at(at).center().y() - mark.center().y()) * direction;
        if (std::abs(beyond - *line) > half) continue;
        const double across = std::abs(boxes.at(at).center().x() - mark.center().x());
        // `best == from` means none is chosen yet: the mark itself lies more than `half` from the
        // new line and never gets this far. On a tie the earlier piece in reading order is kept.
        if (best == from || across < bestAcross) {
            best = at;
            bestAcross = across;
        }
    }
    return best;
}

} // namespace editorial_text

namespace editorial_meanings {
// Word to meaning, for the whole run: meanings do not belong to a user.
QHash<QString, TranslateResponseModel> &cache()
{
    static QHash<QString, TranslateResponseModel> meanings;
    return meanings;
}
} // namespace editorial_meanings

// EditorialListModel ---------------------------------------------------------

EditorialListModel::EditorialListModel(QObject *parent)
    : PagedListModel<EditorialListData>(parent)
    , m_selectedDate(QDate::currentDate())
    // The strip reaches back 366 days from the moment the tab opened.
    , m_firstDate(QDateTime::currentDateTime().addSecs(-31'622'400).date())
{
}

// Only records and announces the choice; fetchPage reads it at the next load, as nothing is
// reloaded here.
void EditorialListModel::setNcert(bool ncert)
{
    if (ncert == m_ncert) return;
    m_ncert = ncert;
    emit ncertChanged();
}

void EditorialListModel::selectDay(const QDate &day)
{
    if (!day.isValid()) return;
    // The day shown is asked again only after its load failed.
    if (day == m_selectedDate && errorText().isEmpty()) return;
    if (day != m_selectedDate) {
        // The day has to be stored before reload(), since fetchPage takes it from this member.
        // Retrying a failed day skips this and emits no date signal.
        m_selectedDate = day;
        emit selectedDateChanged();
    }
    reload();
}

bool EditorialListModel::open(int index) const
{
    if (index < 0 || index >= rows().size()) return false;
    const QString id = rows().at(index).id.value_or(QString());
    if (id.isEmpty()) return false;
    return appRouter().pushPlainPage(QStringLiteral("EditorialScreen"), {{QStringLiteral("editorialId"), id}});
}

QVariantMap EditorialListModel::rowView(const EditorialListData &row)
{
    return {{QStringLiteral("tagLabel"), editorial_text::editorialTagLabel(row.tag)},
            {QStringLiteral("title"), row.title.value_or(QString())},
            {QStringLiteral("meta"), editorial_text::metaLine(row.subject, row.time)},
            {QStringLiteral("likes"), row.likescount},
            {QStringLiteral("image"), row.image.value_or(QString())},
            {QStringLiteral("id"), row.id.value_or(QString())}};
}

QCoro::Task<EditorialListModel::Page> EditorialListModel::fetchPage(int pageNumber)
{
    Q_UNUSED(pageNumber);
    const std::optional<QString> userId = MyDevice::userId();
    // Without a user id no request is made. The exception is kept in the task and comes out where
    // that task is awaited.
    if (!userId || userId->isEmpty()) throw TextFailure(QStringLiteral("Something went wrong"));
    Page page;
    page.rows = m_ncert ? co_await m_repository.getNcertEditorials(*userId)
                        : co_await m_repository.getDailyEditorials(m_selectedDate, *userId);
    co_return page;
}

QString EditorialListModel::keyOf(const EditorialListData &row) const
{
    // A row without an id cannot be opened; it is told apart by what it shows.
    return row.id ? *row.id : QStringLiteral("#") + row.title.value_or(QString()) + row.time.value_or(QString());
}

QVariant EditorialListModel::dataOf(const EditorialListData &row, int role) const
{
    // The whole row travels as one map under a single role; other roles get an invalid value.
    return role == RowRole ? QVariant(rowView(row)) : QVariant();
}

// EditorialViewModel ---------------------------------------------------------

EditorialViewModel::EditorialViewModel(QObject *parent) : QObject(parent) {}

EditorialViewModel::EditorialViewModel(ApiManager &api, QObject *parent) : QObject(parent), m_repository(api) {}

void EditorialViewModel::dropMeaningCache() { editorial_meanings::cache().clear(); }

QString EditorialViewModel::stateText() const
{
    switch (m_state) {
    case State::idle: return QStringLiteral("idle");
    case State::loading: return QStringLiteral("loading");
    case State::success: return QStringLiteral("success");
    case State::error: return QStringLiteral("error");
    }
    return {};
}

// Emits nothing itself: callers first set the other members that go with the state, then emit
// changed() once, so that bindings do not read a half-updated model.
void EditorialViewModel::setState(State state) { m_state = state; }

QVariantMap EditorialViewModel::editorialView() const
{
    if (!m_editorial) return {};
    const EditorialData &e = *m_editorial;
    return {{QStringLiteral("title"), e.title.value_or(QString())},
            {QStringLiteral("tagLabel"), editorial_text::editorialTagLabel(e.tag)},
            {QStringLiteral("meta"), editorial_text::metaLine(e.subject, e.createdAt)},
            {QStringLiteral("cover"), e.imageUrl.value_or(QString())},
            {QStringLiteral("audio"), e.audio.value_or(QString())},
            {QStringLiteral("id"), e.id.value_or(QString())},
            {QStringLiteral("likeLabel"), QStringLiteral("Like · ") + QString::number(e.likeCount.value_or(0))},
            {QStringLiteral("isLiked"), e.isLiked.value_or(false)},
            {QStringLiteral("isSaved"), e.isSaved.value_or(false)}};
}

void EditorialViewModel::getEditorialData(const QString &id)
{
    // A QCoro task starts at once and runs on after its handle is destroyed, so dropping it here
    // does not cancel the load.
    auto running = load(id);
    Q_UNUSED(running);
}

// `id` is taken by value because the coroutine outlives the call, and a reference could point to a
// string already gone. On failure the editorial and blocks from an earlier load stay in place.
QCoro::Task<> EditorialViewModel::load(QString id)
{
    setState(State::loading);
    emit changed();
    const auto loaded = co_await settle(this, m_repository.getEditorialData(id));
    // Must come before any use of a member, for the view model may have been destroyed during the
    // wait.
    if (loaded.ownerGone) co_return;
    if (loaded.failure) {
        m_errorMessage = PagedListModelBase::describeFailure(loaded.failure);
        LoggingManager::logDebug(QStringLiteral("errorMessage ") + m_errorMessage);
        setState(State::error);
    } else {
        m_editorial = *loaded.value;
        setBody(m_editorial->journal.value_or(QString()));
        setState(State::success);
    }
    emit changed();
}

QCoro::Task<QString> EditorialViewModel::editorialAction(QString action, QString id, std::optional<QString> feedback)
{
    emit changed();
    QJsonObject body{{QStringLiteral("editorial_id"), id}};
    const std::optional<QString> userId = MyDevice::userId();
    // A missing user is sent as an explicit JSON null, so the key is present either way, whereas
    // `feedback` is left out when not given.
    body.insert(QStringLiteral("user_id"), userId ? QJsonValue(*userId) : QJsonValue(QJsonValue::Null));
    if (feedback) body.insert(QStringLiteral("feedback"), *feedback);
    const auto answered = co_await settle(this, m_repository.editorialAction(action, body));
    if (answered.ownerGone) co_return QString();
    if (answered.failure) {
        m_errorMessage = PagedListModelBase::describeFailure(answered.failure);
        emit changed();
        // The failure's text is returned like an ordinary answer, which lets act and sendFeedback
        // show either one by the same toast.
        co_return m_errorMessage;
    }
    // The like count and marks come from the answer and are not worked out here.
    m_editorial = answered.value->data;
    setBody(m_editorial->journal.value_or(QString()));
    emit changed();
    co_return answered.value->msg;
}

// Waiting is tracked by action name, so a like and a save may run side by side while a second like
// is refused. True means the request was started, not that it succeeded.
bool EditorialViewModel::act(const QString &action)
{
    const QString id = m_editorial ? m_editorial->id.value_or(QString()) : QString();
    if (id.isEmpty() || m_acting.contains(action)) return false;
    // Marked before the coroutine starts, since it could finish within the call and its removal
    // must come second.
    m_acting.insert(action);
    // The lambda captures nothing and takes what it needs as parameters: these are copied into the
    // coroutine's frame, while captures would die with the lambda object when this function
    // returns.
    auto run = [](EditorialViewModel *self, QString action, QString id) -> QCoro::Task<> {
        const auto answered = co_await settle(self, self->editorialAction(action, id));
        if (answered.ownerGone) co_return;
        self->m_acting.remove(action);
        if (answered.value && !answered.value->isEmpty()) ToastUtils::showToast(*answered.value);
    };
    run(this, action, id);
    return true;
}

bool EditorialViewModel::like() { return act(QStringLiteral("like")); }

bool EditorialViewModel::save() { return act(QStringLiteral("save")); }

bool EditorialViewModel::sendFeedback(const QString &text)
{
    if (m_sending) return false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Please enter feedback"));
        return false;
    }
    const QString id = m_editorial ? m_editorial->id.value_or(QString()) : QString();
    if (id.isEmpty()) return false;
    m_sending = true;
    emit sendingChanged();
    auto run = [](EditorialViewModel *self, QString id, QString text) -> QCoro::Task<> {
        const auto answered = co_await settle(self, self->editorialAction(QStringLiteral("feedback"), id, text));
        if (answered.ownerGone) co_return;
        if (answered.value && !answered.value->isEmpty()) ToastUtils::showToast(*answered.value);
        // The sheet closes after an answer of either kind; the next one starts afresh.
        self->m_sending = false;
        // m_sending is already false when both signals go out, so a handler may send again
        // straight away.
        emit self->sendingChanged();
        emit self->feedbackSent();
    };
    run(this, id, trimmed);
    return true;
}

// The signal fires only when the word changes, but the word is returned even when tapped twice. A
// piece without letters leaves the earlier selection as it was.
QString EditorialViewModel::selectWord(const QString &piece)
{
    const QString word = editorial_text::cleanWord(piece);
    if (word.isEmpty()) return {};
    if (word != m_selectedWord) {
        m_selectedWord = word;
        emit selectedWordChanged();
    }
    return word;
}

void EditorialViewModel::setBody(const QString &html)
{
    // bodyBlocks appends to these lists; left uncleared, old pieces would push the new ones away
    // from their `pos`.
    m_pieces.clear();
    m_words.clear();
    m_blocks = editorial_text::bodyBlocks(html, &m_pieces, &m_words);
    // An answer to like or save repeats the same body: the mark stays where it was.
    if (m_wordCursor >= m_words.size() || (m_wordCursor >= 0 && m_words.at(m_wordCursor).isEmpty())) setWordCursor(-1);
}

void EditorialViewModel::setWordCursor(int pos)
{
    if (pos == m_wordCursor) return;
    m_wordCursor = pos;
    emit wordCursorChanged();
}

void EditorialViewModel::enterWords()
{
    if (m_wordCursor < 0) setWordCursor(editorial_text::stepWord(m_words, -1, 1));
}

bool EditorialViewModel::stepWord(int step)
{
    const int next = editorial_text::stepWord(m_words, m_wordCursor, step);
    if (next == m_wordCursor) return false;
    setWordCursor(next);
    return true;
}

bool EditorialViewModel::stepLine(const QVariantList &boxes, int step)
{
    // Starts with an empty box for each piece. Those the view does not report stay empty, and the
    // line step then treats them as not shown.
    QList<QRectF> laidOut(m_words.size());
    for (const QVariant &box : boxes) {
        const QVariantMap b = box.toMap();
        const int pos = b.value(QStringLiteral("pos"), -1).toInt();
        // An entry without `pos` reads as -1 and is skipped, as is one past the end, which a view
        // still laid out for a longer body could send.
        if (pos < 0 || pos >= laidOut.size()) continue;
        laidOut[pos] = QRectF(b.value(QStringLiteral("x")).toDouble(), b.value(QStringLiteral("y")).toDouble(),
                              b.value(QStringLiteral("width")).toDouble(), b.value(QStringLiteral("height")).toDouble());
    }
    const int next = editorial_text::stepLine(m_words, laidOut, m_wordCursor, step);
    if (next == m_wordCursor) return false;
    setWordCursor(next);
    return true;
}

bool EditorialViewModel::stepLineIn(EditorialBodyLayout *layout, int step)
{
    if (!layout) return false;
    QList<QRectF> laidOut = layout->boxes();
    // Brings the boxes to one per piece: missing ones are added empty, surplus ones cut off.
    laidOut.resize(m_words.size());
    const int next = editorial_text::stepLine(m_words, laidOut, m_wordCursor, step);
    if (next == m_wordCursor) return false;
    setWordCursor(next);
    return true;
}

QString EditorialViewModel::cursorPiece() const
{
    return m_wordCursor >= 0 && m_wordCursor < m_pieces.size() ? m_pieces.at(m_wordCursor) : QString();
}

void EditorialViewModel::getMeaning(const QString &word)
{
    auto running = lookUp(word);
    Q_UNUSED(running);
}

// The word is the cache key exactly as given, so passing it through selectWord first lets
// "Economy," and "economy" share one entry.
QCoro::Task<> EditorialViewModel::lookUp(QString word)
{
    const auto cached = editorial_meanings::cache().constFind(word);
    if (cached != editorial_meanings::cache().constEnd()) {
        // Copied before any suspension, because a later insert into the hash may invalidate the
        // iterator.
        m_meaning = *cached;
        setState(State::success);
        emit changed();
        co_return;
    }
    // Clears the previous word's meaning so that it is not shown under the new word during the
    // wait.
    m_meaning.reset();
    setState(State::loading);
    emit changed();
    const auto answered = co_await settle(this, m_repository.getHindiMeaning(word));
    if (answered.ownerGone) co_return;
    if (answered.failure) {
        m_meaning.reset();
        setState(State::error);
    } else {
        // A word without a meaning is asked again next time.
        if (answered.value->hasMeaning()) editorial_meanings::cache().insert(word, *answered.value);
        m_meaning = *answered.value;
        // Also reached when the answer holds no meaning; hasMeaning() tells the two apart.
        setState(State::success);
    }
    emit changed();
}

#include "moc_editorial_view_model.cpp"
