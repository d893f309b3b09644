/*
 * Keeps preferences as typed values in memory and mirrors them to one JSON file. The constructor
 * loads the file; after that the getters answer from m_values, while set, remove and clear change
 * memory first and then go through persistUnlessBatched to persist and mergeAndWrite. The merge
 * rests on what the last load or write recorded: m_seen tells whether the file changed, m_onDisk
 * which keys it held, m_changedHere and m_clearedHere what was done here since. No thread lock
 * guards this state, so the calls belong on one thread.
 */
#include "persistence/preference_store.h"

#include "utils/logging/logging_manager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

std::unique_ptr<PreferenceStore> &preferenceStoreSlot()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// The kind is stored beside the value so that decode can restore it: the integer 42 becomes type
// "int" with value "42", while the text "42" gets type "string". A new kind needs a branch in both
// functions, or it is saved as text.
QJsonObject encode(const QVariant &v)
{
    QJsonObject o;
    switch (v.typeId()) {
    case QMetaType::Bool:
        o[QStringLiteral("type")] = QStringLiteral("bool");
        o[QStringLiteral("value")] = v.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Kept as text: a JSON number cannot carry every 64-bit integer.
        o[QStringLiteral("type")] = QStringLiteral("int");
        o[QStringLiteral("value")] = QString::number(v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        o[QStringLiteral("type")] = QStringLiteral("double");
        o[QStringLiteral("value")] = v.toDouble();
        break;
    case QMetaType::QStringList:
        o[QStringLiteral("type")] = QStringLiteral("stringList");
        o[QStringLiteral("value")] = QJsonArray::fromStringList(v.toStringList());
        break;
    default:
        o[QStringLiteral("type")] = QStringLiteral("string");
        o[QStringLiteral("value")] = v.toString();
        break;
    }
    return o;
}

// Accepts an entry only when its tag and its JSON kind agree: type "int" with the JSON number 42
// instead of the text "42" gives nullopt. Integers come back as qint64, whatever width they had
// when they were set.
std::optional<QVariant> decode(const QJsonValue &entry)
{
    const QJsonObject o = entry.toObject();
    const QString type = o.value(QStringLiteral("type")).toString();
    const QJsonValue v = o.value(QStringLiteral("value"));
    if (type == QLatin1String("bool") && v.isBool()) return QVariant(v.toBool());
    if (type == QLatin1String("int") && v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        if (ok) return QVariant(n);
    }
    if (type == QLatin1String("double") && v.isDouble()) return QVariant(v.toDouble());
    if (type == QLatin1String("string") && v.isString()) return QVariant(v.toString());
    if (type == QLatin1String("stringList") && v.isArray()) {
        QStringList list;
        for (const QJsonValue &item : v.toArray()) list << item.toString();
        return QVariant(list);
    }
    return std::nullopt;
}

} // namespace

QString PreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/preferences.json");
}

PreferenceStore &PreferenceStore::instance()
{
    if (!preferenceStoreSlot()) preferenceStoreSlot().reset(new PreferenceStore(defaultFilePath()));
    return *preferenceStoreSlot();
}

// Replaces the whole object, so references and signal connections taken from an earlier instance()
// end with it. No Batch may be open across the call, because its depth is counted in the object
// being replaced.
void PreferenceStore::setFilePath(const QString &path)
{
    preferenceStoreSlot().reset(new PreferenceStore(path));
}

void PreferenceStore::resetInstance() { preferenceStoreSlot().reset(); }

PreferenceStore::PreferenceStore(QString path) : m_path(std::move(path)) { load(); }

void PreferenceStore::removeLeftoverTemporaries() const
{
    // An atomic write killed halfway leaves its temporary file (the final
    // name followed by a dot and six characters) next to the real one.
    const QFileInfo info(m_path);
    // For preferences.json this matches preferences.json.aB3xY9, but neither preferences.json.lock
    // (four characters) nor a file set aside as .corrupt- with its number. Escaping keeps the dot
    // in the file name from matching any character.
    const QRegularExpression leftover(QStringLiteral("^") + QRegularExpression::escape(info.fileName())
                                      + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDir folder = info.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!leftover.match(name).hasMatch()) continue;
        if (!QFile::remove(folder.filePath(name)))
            LoggingManager::logWarning(LogArea::persistence, QStringLiteral("PreferenceStore cannot remove the leftover ") + name);
    }
}

QString PreferenceStore::moveAside()
{
    // A name no earlier move-aside took, even within one millisecond.
    const QString stem = m_path + QStringLiteral(".corrupt-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    QString aside = stem;
    // QFile::rename and QFile::copy do not overwrite an existing target, so a free name must be
    // found first: when the stem is taken, the stem with -1 is tried, then -2.
    for (int n = 1; QFileInfo::exists(aside); ++n) aside = stem + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(m_path, aside)) return aside;
    // Kept by a copy when it cannot be moved; only then may it be overwritten.
    if (QFile::copy(m_path, aside)) return aside;
    return {};
}

QHash<QString, QVariant> PreferenceStore::readValues(bool &readable) const
{
    QHash<QString, QVariant> values;
    readable = true;
    QFile file(m_path);
    // No file is the normal first start: it counts as readable and gives an empty store.
    if (!file.exists()) return values;
    if (!file.open(QIODevice::ReadOnly)) {
        LoggingManager::logError(LogArea::persistence, QStringLiteral("PreferenceStore cannot open ") + m_path);
        return values;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    // An existing file of zero bytes ends here too, since it holds no JSON document.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        readable = false;
        return values;
    }
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        // A bad entry costs only its own key; the others still load.
        if (auto v = decode(it.value())) values.insert(it.key(), *v);
        else LoggingManager::logWarning(LogArea::persistence, QStringLiteral("PreferenceStore skipped unreadable key ") + it.key());
    }
    return values;
}

// Identifies the state of the file without reading it. A missing file gives -1 in all three
// fields, the same as a fresh DiskStamp, so "no file then, no file now" compares equal. Seconds
// and nanoseconds join into one number: 2 s and 5 ns give 2000000005.
PreferenceStore::DiskStamp PreferenceStore::diskStamp() const
{
    struct stat info {};
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0) return {};
    return {qint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void PreferenceStore::load()
{
    m_values.clear();
    m_writable = true;
    m_changedHere.clear();
    m_clearedHere = false;
    {
        // Another instance's write in progress is not a leftover.
        QLockFile lock(m_path + QStringLiteral(".lock"));
        // Without the folder there is nothing to tidy and nowhere to create the lock file.
        if (QFileInfo::exists(QFileInfo(m_path).absolutePath()) && lock.tryLock(2000)) removeLeftoverTemporaries();
    }
    bool readable = true;
    // Taken before the read: if the file is replaced in between, the older stamp makes the next
    // write look at it again. Taken afterwards, the stamp would hide that change.
    const DiskStamp stamp = diskStamp();
    m_values = readValues(readable);
    if (!readable) {
        m_values.clear();
        const QString aside = moveAside();
        if (aside.isEmpty()) {
            // Writing now would destroy the only copy: the store stays empty
            // and refuses writes until the file can be kept.
            m_writable = false;
            LoggingManager::logError(LogArea::persistence, QStringLiteral("PreferenceStore unreadable and cannot be moved aside: ")
                                     + m_path + QStringLiteral("; changes are not saved"));
            return;
        }
        LoggingManager::logError(LogArea::persistence, QStringLiteral("PreferenceStore unreadable, moved aside to ") + aside);
    }
    m_seen = readable ? stamp : DiskStamp{};
    m_onDisk = QSet<QString>(m_values.keyBegin(), m_values.keyEnd());
}

// A three-way merge with m_onDisk as the common base. Say the file held a and b, this process set
// a, and the other writer changed a, added c and removed b: a stays as set here, c is taken and b
// goes. A key removed here is in m_changedHere too, so the file does not bring it back.
QStringList PreferenceStore::takeOtherWriters()
{
    QStringList taken;
    // After clear() nothing is taken, so the next write also drops keys that others added.
    if (m_clearedHere || diskStamp() == m_seen) return taken;
    bool readable = true;
    const QHash<QString, QVariant> disk = readValues(readable);
    // Happens, for one, after moveAside could only copy: the bad original is still in place while
    // m_seen is blank. Nothing is taken, and the write then replaces it.
    if (!readable) return taken;
    for (auto it = disk.cbegin(); it != disk.cend(); ++it) {
        if (m_changedHere.contains(it.key()) || m_values.value(it.key()) == it.value()) continue;
        m_values.insert(it.key(), it.value());
        taken << it.key();
    }
    // A key this process read from the file, did not touch, and the other
    // writer removed since.
    for (const QString &key : std::as_const(m_onDisk))
        if (!disk.contains(key) && !m_changedHere.contains(key) && m_values.remove(key)) taken << key;
    return taken;
}

bool PreferenceStore::persist()
{
    if (!m_writable) {
        LoggingManager::logError(LogArea::persistence, QStringLiteral("PreferenceStore write refused: the unreadable file ") + m_path
                                 + QStringLiteral(" could not be moved aside"));
        return false;
    }
    QStringList taken;
    // The taken keys are announced even if the write failed, because the merge has already changed
    // m_values.
    const bool ok = mergeAndWrite(taken);
    // Told once the lock is released: a listener that writes in turn must not
    // wait for this process's own lock.
    for (const QString &key : std::as_const(taken)) emit changed(key);
    return ok;
}

bool PreferenceStore::mergeAndWrite(QStringList &taken)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Read, merge and write as one step against the other writers.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    // A lock older than ten seconds may be broken as left behind, so one dead writer cannot block
    // the file for good.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(2000))
        LoggingManager::logWarning(LogArea::persistence, QStringLiteral("PreferenceStore writes without its lock: ") + m_path);
    taken = takeOtherWriters();
    QJsonObject root;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) root.insert(it.key(), encode(it.value()));
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        LoggingManager::logError(LogArea::persistence, QStringLiteral("PreferenceStore cannot write ") + m_path + QStringLiteral(": ")
                                 + file.errorString());
        return false;
    }
    // Set before the first byte is written; commit() then renames this file into place, so the
    // owner's permissions come with it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // On a short write commit() is not reached and QSaveFile drops its temporary, which leaves the
    // previous file as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        LoggingManager::logError(LogArea::persistence, QStringLiteral("PreferenceStore write failed: ") + file.errorString());
        return false;
    }
    // Recorded only after a commit. A failed write keeps m_changedHere, so the next attempt still
    // shields those keys in the merge. The fresh stamp keeps this process from taking its own
    // write for another's.
    m_seen = diskStamp();
    m_onDisk = QSet<QString>(m_values.keyBegin(), m_values.keyEnd());
    m_changedHere.clear();
    m_clearedHere = false;
    return true;
}

QVariant PreferenceStore::value(const QString &key) const { return m_values.value(key); }

bool PreferenceStore::contains(const QString &key) const { return m_values.contains(key); }

QStringList PreferenceStore::keys() const { return m_values.keys(); }

// Inside a batch true means "noted", not "saved"; the real answer comes from endBatch.
bool PreferenceStore::persistUnlessBatched()
{
    if (m_batchDepth > 0) {
        m_dirty = true;
        return true;
    }
    return persist();
}

bool PreferenceStore::endBatch()
{
    // With two nested batches the inner one lowers the depth from 2 to 1 and writes nothing; the
    // outer one reaches 0 and writes once, if anything changed.
    if (--m_batchDepth > 0 || !m_dirty) return true;
    m_dirty = false;
    return persist();
}

// Memory is updated before the signal, so a listener reads the new value. It also stays when the
// write fails, and goes out with the next successful one. Inside a batch the signal comes before
// the write.
bool PreferenceStore::set(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    m_changedHere.insert(key);
    const bool ok = persistUnlessBatched();
    emit changed(key);
    return ok;
}

bool PreferenceStore::remove(const QString &key)
{
    // Removing a missing key succeeds without a write or a signal.
    if (!m_values.remove(key)) return true;
    m_changedHere.insert(key);
    const bool ok = persistUnlessBatched();
    emit changed(key);
    return ok;
}

bool PreferenceStore::clear()
{
    m_values.clear();
    m_clearedHere = true;
    const bool ok = persistUnlessBatched();
    // The empty key tells listeners that everything may have changed.
    emit changed(QString());
    return ok;
}

#include "moc_preference_store.cpp"
