/*
 * Turns changes of a running attempt into JSON lines for TestAttemptJournal and replays those
 * lines into a resumable record. keep() serialises a Change and starts or extends the journal,
 * while readKept() applies the lines one by one to a Copy and converts the result with recordOf().
 * The journal gets fold() as a callback, which replays through the same apply(), so folding and
 * reading agree on what counts. An older copy in the preference file is the fallback when the
 * journal yields nothing, and a successful whole change clears it. Journal path and preference key
 * both derive from the memo key.
 */
#include "utils/provider/test_attempt_snapshot.h"

#include "persistence/preference_store.h"
#include "persistence/shared_preference_manager.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/test_attempt_journal.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <stdexcept>

namespace attempt_snapshot {

// A journal line, read back: every member is optional but its kinds are checked.
struct Copy {
    // Set once a line has been applied, so a copy that got nothing can be told from one whose
    // fields happen to be empty.
    bool any = false;
    QString attemptToken;
    QString totalTime = QStringLiteral("0");
    QStringList sectionNames;
    QList<bool> attempted;
    struct Row {
        bool answered = false;
        QJsonObject row;
    };
    // Keyed by section, then question. The map's ordering gives lineOf and recordOf the order of
    // the test, whatever order the answers came in.
    std::map<std::pair<int, int>, Row> rows;
    // Kept as raw JSON, so a fold writes it back without going through TestResumeMemo.
    std::optional<QJsonObject> memo;
};

// Takes one line into the copy; false, and the copy untouched, when the line
// is not a change of an attempt.
bool apply(Copy &copy, const QByteArray &line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject change = document.object();
    const QJsonValue whole = change.value(QStringLiteral("whole")), token = change.value(QStringLiteral("token")),
                     time = change.value(QStringLiteral("time")), names = change.value(QStringLiteral("names")),
                     attempted = change.value(QStringLiteral("attempted")), rows = change.value(QStringLiteral("rows")),
                     memo = change.value(QStringLiteral("memo"));
    // A missing member passes, but a JSON null does not: it is not undefined and has the wrong
    // kind, so the whole line is refused.
    const auto absentOr = [](const QJsonValue &v, bool kindOk) { return v.isUndefined() || kindOk; };
    if (!absentOr(whole, whole.isBool()) || !absentOr(token, token.isString()) || !absentOr(time, time.isString())
        || !absentOr(names, names.isArray()) || !absentOr(attempted, attempted.isArray())
        || !absentOr(rows, rows.isArray()) || !absentOr(memo, memo.isObject()))
        return false;
    // Everything is parsed into locals first. Any return of false below therefore happens before
    // the copy is touched, and half a line is never applied.
    QStringList sectionNames;
    for (const QJsonValue &name : names.toArray()) {
        if (!name.isString()) return false;
        sectionNames << name.toString();
    }
    QList<bool> entered;
    for (const QJsonValue &flag : attempted.toArray()) {
        if (!flag.isBool()) return false;
        entered << flag.toBool();
    }
    QList<std::pair<std::pair<int, int>, Copy::Row>> changed;
    for (const QJsonValue &value : rows.toArray()) {
        const QJsonObject row = value.toObject();
        const QJsonValue s = row.value(QStringLiteral("s")), q = row.value(QStringLiteral("q")),
                         a = row.value(QStringLiteral("a")), r = row.value(QStringLiteral("r"));
        // toInt(-1) gives -1 for a number that is not a whole int, so 1.5 is refused just like -2.
        // Later code can rely on indexes being zero or more.
        if (!value.isObject() || !s.isDouble() || !q.isDouble() || !a.isBool() || !r.isObject() || s.toInt(-1) < 0
            || q.toInt(-1) < 0)
            return false;
        changed.append({{s.toInt(), q.toInt()}, Copy::Row{a.toBool(), r.toObject()}});
    }
    // The reset must come before the members are taken over, or it would wipe them. After it,
    // whatever a whole line leaves out is back at its default, the memo included.
    if (whole.toBool()) copy = Copy{};
    copy.any = true;
    if (token.isString()) copy.attemptToken = token.toString();
    if (time.isString()) copy.totalTime = time.toString();
    if (names.isArray()) copy.sectionNames = sectionNames;
    if (attempted.isArray()) copy.attempted = entered;
    // A row replaces the earlier one for the same question. If (0,3) comes unanswered and later
    // answered, one answered row remains; within one line the last duplicate wins too.
    for (const auto &[at, row] : changed) copy.rows[at] = row;
    if (memo.isObject()) copy.memo = memo.toObject();
    return true;
}

// Writes the copy in the form apply() reads, marked whole. Replaying this line gives the same copy
// again, and lines appended after it still build on it.
QByteArray lineOf(const Copy &copy)
{
    QJsonArray rows;
    for (const auto &[at, row] : copy.rows)
        rows.append(QJsonObject{{QStringLiteral("s"), at.first}, {QStringLiteral("q"), at.second},
                                {QStringLiteral("a"), row.answered}, {QStringLiteral("r"), row.row}});
    QJsonArray attempted;
    for (const bool entered : copy.attempted) attempted.append(entered);
    QJsonObject line{{QStringLiteral("whole"), true},
                     {QStringLiteral("token"), copy.attemptToken},
                     {QStringLiteral("time"), copy.totalTime},
                     {QStringLiteral("names"), QJsonArray::fromStringList(copy.sectionNames)},
                     {QStringLiteral("attempted"), attempted},
                     {QStringLiteral("rows"), rows}};
    // Left out when there is none, because a null memo would make apply() refuse the entire line.
    if (copy.memo) line.insert(QStringLiteral("memo"), *copy.memo);
    return QJsonDocument(line).toJson(QJsonDocument::Compact);
}

// Runs on the journal's worker: many lines become the one they add up to.
QByteArray fold(const QList<QByteArray> &lines)
{
    Copy copy;
    // The result of apply() is ignored on purpose: a line it refuses leaves the copy as it was,
    // just as in readKept(), but is gone from the folded line.
    for (const QByteArray &line : lines) apply(copy, line);
    // Empty tells the journal that these lines cannot be folded.
    return copy.any ? lineOf(copy) : QByteArray();
}

// Writes only what the change carries. An unset optional is omitted, so the kept value stays,
// whereas a set but empty list is written and replaces the kept one. The member names must match
// those apply() looks up.
QByteArray lineOf(const TestAttemptSnapshot::Change &change)
{
    OrderedJsonObject line;
    // The token travels with a whole change alone; a token set on any other change is not written,
    // and the copy keeps the one it has.
    if (change.whole) {
        line.insert(QStringLiteral("whole"), true);
        line.insert(QStringLiteral("token"), change.attemptToken);
    }
    // Written with each change, so even one without rows moves the kept time on.
    line.insert(QStringLiteral("time"), change.totalTime);
    if (change.sectionNames) line.insert(QStringLiteral("names"), QJsonArray::fromStringList(*change.sectionNames));
    if (change.attempted) {
        QJsonArray attempted;
        for (const bool entered : *change.attempted) attempted.append(entered);
        line.insert(QStringLiteral("attempted"), attempted);
    }
    if (!change.rows.isEmpty()) {
        QList<OrderedJsonObject> rows;
        rows.reserve(change.rows.size());
        for (const TestAttemptSnapshot::Change::Row &row : change.rows) {
            OrderedJsonObject entry;
            entry.insert(QStringLiteral("s"), row.section);
            entry.insert(QStringLiteral("q"), row.question);
            entry.insert(QStringLiteral("a"), row.answered);
            entry.insert(QStringLiteral("r"), row.row);
            rows.append(entry);
        }
        line.insert(QStringLiteral("rows"), rows);
    }
    if (change.memo) line.insert(QStringLiteral("memo"), change.memo->toOrderedJson());
    return line.toJson();
}

// The copy as a pause record: rows of the entered sections only, in the
// order of the test, as pauseTestData writes them.
TestPauseResume recordOf(const Copy &copy)
{
    TestPauseResume record;
    record.totalTime = copy.totalTime;
    record.allSections = copy.sectionNames;
    qint64 answered = 0;
    for (const auto &[at, row] : copy.rows) {
        // A section without a flag counts as not entered. With attempted [true, false], rows of
        // section 0 pass, while those of sections 1 and 2 are dropped. The size check must stay
        // first, since at() needs a valid index.
        if (at.first >= copy.attempted.size() || !copy.attempted.at(at.first)) continue;
        if (row.answered) {
            record.allAnswerData << AnswerData::fromJson(row.row);
            ++answered;
        } else {
            record.allNotAnswerData << AnswerData::fromJson(row.row);
        }
    }
    // Holds the number of answered rows that passed the filter, not of all rows: two answered and
    // one unanswered give "2".
    record.totalQuestions = QString::number(answered);
    return record;
}

QString legacyText(const QString &memoKey) { return SharedPreferenceManager().getString(TestAttemptSnapshot::keyFor(memoKey)); }

// A failure is logged and not passed on, so callers carry on as if the copy were gone.
void clearLegacy(const QString &memoKey)
{
    const QString key = TestAttemptSnapshot::keyFor(memoKey);
    if (!SharedPreferenceManager().containsKey(key)) return;
    if (!SharedPreferenceManager().setString(key, std::nullopt))
        LoggingManager::logError(QStringLiteral("Could not clear the attempt kept by an earlier version"));
}

// A copy written whole into the preference file by earlier versions.
std::optional<TestAttemptSnapshot::Kept> readLegacy(const QString &memoKey)
{
    // The errors thrown here are caught below together with those of the calls, so each unreadable
    // copy ends in one log entry and no result. An empty text is simply nothing kept and is not
    // logged.
    try {
        const QString stored = legacyText(memoKey);
        if (stored.isEmpty()) return std::nullopt;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError) throw std::runtime_error(error.errorString().toStdString());
        if (!document.isObject()) throw std::runtime_error("the kept attempt is not an object");
        TestAttemptSnapshot::Kept kept;
        // The old format has the record's members at the top level with the token beside them.
        // Memo and damage stay unset.
        kept.record = TestPauseResume::fromJson(document.object());
        kept.attemptToken = document.object().value(QStringLiteral("attemptToken")).toString();
        return kept;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not read the kept attempt"), std::current_exception());
        return std::nullopt;
    }
}

} // namespace attempt_snapshot

namespace asnap = attempt_snapshot;

// Swaps the prefix: "testResume:7:42:9" becomes "testAttempt:7:42:9". A key without the memo
// prefix gets the new one put in front.
QString TestAttemptSnapshot::keyFor(const QString &memoKey)
{
    const QString memoPrefix = QStringLiteral("testResume:");
    const QString rest = memoKey.startsWith(memoPrefix) ? memoKey.mid(memoPrefix.size()) : memoKey;
    return keyPrefix() + rest;
}

QString TestAttemptSnapshot::keyPrefix()
{
    return QStringLiteral("testAttempt:");
}

QString TestAttemptSnapshot::journalPath(const QString &memoKey)
{
    // The key names the user and ids from the service: a digest makes it a
    // file name whatever it holds.
    const QByteArray digest = QCryptographicHash::hash(keyFor(memoKey).toUtf8(), QCryptographicHash::Sha1).toHex();
    // The digest is 40 hex digits, and the same memo key must always lead to it: a change in
    // keyFor() or the hash would leave existing journals unfound.
    return QFileInfo(PreferenceStore::instance().filePath()).absolutePath() + QStringLiteral("/attempts/")
           + QString::fromLatin1(digest) + QStringLiteral(".journal");
}

quint64 TestAttemptSnapshot::keep(const QString &memoKey, const Change &change, quint64 copy)
{
    const QString path = journalPath(memoKey);
    // The number passed in matters here alone; a whole change ignores it and gets a new one from
    // start().
    if (!change.whole) return TestAttemptJournal::append(path, asnap::lineOf(change), copy) ? copy : 0;
    // Start comes first and the old copy is cleared only if it succeeded, so a failed write does
    // not cost the copy that was there before.
    const quint64 started = TestAttemptJournal::start(path, asnap::lineOf(change), &asnap::fold);
    // The journal holds the attempt from now on.
    if (started) asnap::clearLegacy(memoKey);
    return started;
}

// Replays the journal, falling back to the preference file both when there is no journal and when
// none of its lines could be applied.
std::optional<TestAttemptSnapshot::Kept> TestAttemptSnapshot::readKept(const QString &memoKey)
{
    const QString path = journalPath(memoKey);
    const std::optional<TestAttemptJournal::Lines> journal = TestAttemptJournal::read(path);
    if (!journal) return asnap::readLegacy(memoKey);
    asnap::Copy copy;
    QStringList damage = journal->damage;
    // A refused line is noted and the replay goes on. Its number counts from 1 within the lines
    // the journal handed over.
    for (qsizetype n = 0; n < journal->lines.size(); ++n)
        if (!asnap::apply(copy, journal->lines.at(n)))
            damage << QStringLiteral("change %1 is not a change of an attempt").arg(n + 1);
    if (!damage.isEmpty())
        LoggingManager::logError(QStringLiteral("The attempt kept in ") + path + QStringLiteral(" is partly unreadable (")
                                 + damage.join(QStringLiteral("; "))
                                 + QStringLiteral("); every change that could be read is kept"));
    if (!copy.any) return asnap::readLegacy(memoKey);
    Kept kept;
    kept.record = asnap::recordOf(copy);
    kept.attemptToken = copy.attemptToken;
    if (copy.memo) kept.memo = TestResumeMemo::fromJson(*copy.memo);
    kept.damage = damage;
    return kept;
}

std::optional<TestPauseResume> TestAttemptSnapshot::read(const QString &memoKey)
{
    // Not const, so that the record can be moved out instead of copied.
    std::optional<Kept> kept = readKept(memoKey);
    if (!kept) return std::nullopt;
    return std::move(kept->record);
}

// Goes through the full replay, so it costs as much as readKept() and logs the same damage.
QString TestAttemptSnapshot::attemptToken(const QString &memoKey)
{
    const std::optional<Kept> kept = readKept(memoKey);
    return kept ? kept->attemptToken : QString();
}

// Both places have to be cleared: with the journal gone, readKept() would otherwise bring back a
// copy left in the preference file.
void TestAttemptSnapshot::clear(const QString &memoKey)
{
    TestAttemptJournal::remove(journalPath(memoKey));
    asnap::clearLegacy(memoKey);
}
