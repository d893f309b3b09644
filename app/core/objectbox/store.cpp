/*
 * Runs an object store on the SQLite C API: opening, schema upgrade, reads, writes and watches.
 * Construction has a fixed order: the folder is locked, the database is opened and checked, the
 * tables are brought in line with the model, and only then is the SQL for each entity built from
 * the final model. Queries get their text from selectSql and their values from bindConditions,
 * which must walk the conditions in the same order. Writes run inside a WriteTransaction, which
 * after its commit posts to the observers of the changed entities. Observers run later from an
 * event loop, so they read committed data.
 */
#include "core/objectbox/store.h"

#include "core/objectbox/store_core.h"
#include "utils/logging/logging_manager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace obx {

// ---- errors ---------------------------------------------------------------

StoreError::StoreError(StoreErrorKind kind, const QString &message, int sqliteCode)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_sqliteCode(sqliteCode)
{
}

QString storeErrorKindName(StoreErrorKind kind)
{
    switch (kind) {
    case StoreErrorKind::corrupt: return QStringLiteral("corrupt");
    case StoreErrorKind::modelMismatch: return QStringLiteral("modelMismatch");
    case StoreErrorKind::modelInvalid: return QStringLiteral("modelInvalid");
    case StoreErrorKind::locked: return QStringLiteral("locked");
    case StoreErrorKind::permissionDenied: return QStringLiteral("permissionDenied");
    case StoreErrorKind::uniqueViolation: return QStringLiteral("uniqueViolation");
    case StoreErrorKind::closed: return QStringLiteral("closed");
    case StoreErrorKind::io: return QStringLiteral("io");
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new kind lacks a name.
    return {};
}

namespace detail {
// Store::watch calls this when compute throws and the stream has no error handler. Logging ends
// the exception here, so that it does not travel on into the Qt event loop that runs the watch.
void unhandledStreamError(std::exception_ptr error)
{
    LoggingManager::logError(LogArea::store, QStringLiteral("Object store watch failed"), error);
}
// Takes what a data handler throws, as opposed to what compute throws. Such an error is not passed
// to the error handler of the stream.
void logListenerFailure(std::exception_ptr error)
{
    LoggingManager::logError(LogArea::store, QStringLiteral("Object store watch listener failed"), error);
}
} // namespace detail

namespace {

bool isPermissionErrno(int e) { return e == EACCES || e == EPERM || e == EROFS; }

StoreErrorKind kindOf(int rc, int sysErrno)
{
    // Extended result codes keep the primary code in the low byte, so the mask lets one case cover
    // a whole family. SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    // The full rc is still needed below to tell a unique clash from the other constraints.
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return StoreErrorKind::corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StoreErrorKind::locked;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH: return StoreErrorKind::permissionDenied;
    case SQLITE_CANTOPEN:
        // SQLite reports the same code for a missing path and a forbidden one, so the errno of the
        // system call decides.
        return isPermissionErrno(sysErrno) ? StoreErrorKind::permissionDenied : StoreErrorKind::io;
    case SQLITE_CONSTRAINT:
        return rc == SQLITE_CONSTRAINT_UNIQUE ? StoreErrorKind::uniqueViolation : StoreErrorKind::io;
    default: return StoreErrorKind::io;
    }
}

// Columns are named by property id, not by property name: id 7 gives "p7". Tables and indexes
// follow the same scheme with "e" and "i".
QByteArray col(uint32_t propertyId) { return "p" + QByteArray::number(propertyId); }

QByteArray sqlType(PropertyType type)
{
    return type == PropertyType::String ? QByteArrayLiteral("TEXT") : QByteArrayLiteral("INTEGER");
}

} // namespace

// ---- statements and transactions ------------------------------------------

class StoreCore::Statement {
public:
    // The sqlite3_stmt belongs to the cache in StoreCore and is only borrowed here. Two Statements
    // with the same SQL share one sqlite3_stmt, so their lifetimes must not overlap: the end of
    // one would reset the other.
    Statement(StoreCore &core, const QByteArray &sql) : m_core(core), m_st(core.prepare(sql)) {}
    ~Statement() { reset(); }
    void reset()
    {
        // The return code is ignored because it repeats the error of the last step, which step()
        // has already thrown. Resetting alone would keep the old bindings, among them blob
        // pointers that belong to the caller, hence the second call.
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }
    void bind(int index, const ColumnValue &value)
    {
        int rc = SQLITE_OK;
        if (const auto *i = std::get_if<qint64>(&value)) {
            rc = sqlite3_bind_int64(m_st, index, *i);
        } else if (const auto *s = std::get_if<QString>(&value)) {
            const QByteArray utf8 = s->toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, since utf8 is gone at the end of
            // this block.
            rc = sqlite3_bind_text(m_st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(m_st, index);
        }
        if (rc != SQLITE_OK) m_core.fail(rc, QStringLiteral("bind"));
    }
    void bindInt(int index, qint64 v)
    {
        if (int rc = sqlite3_bind_int64(m_st, index, v); rc != SQLITE_OK) m_core.fail(rc, QStringLiteral("bind"));
    }
    // SQLITE_STATIC means that the bytes are not copied. The caller must keep them alive and
    // unchanged until the statement has been stepped and reset.
    void bindBlob(int index, const void *data, size_t size)
    {
        if (int rc = sqlite3_bind_blob64(m_st, index, data, size, SQLITE_STATIC); rc != SQLITE_OK)
            m_core.fail(rc, QStringLiteral("bind"));
    }
    void bindText(int index, const QByteArray &utf8)
    {
        if (int rc = sqlite3_bind_text(m_st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            rc != SQLITE_OK)
            m_core.fail(rc, QStringLiteral("bind"));
    }
    // True while a row is available.
    bool step()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Constraint failures surface here, when the row is written. fail() always throws, which
        // is why no return follows.
        m_core.fail(rc, QString::fromUtf8(sqlite3_sql(m_st)));
    }
    // Result columns count from 0, while the bind methods count parameters from 1.
    qint64 int64(int column) const { return sqlite3_column_int64(m_st, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_st, column) == SQLITE_NULL; }
    // Returns a copy, so the text stays valid after the next step or reset.
    QByteArray text(int column) const
    {
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(m_st, column)),
                          sqlite3_column_bytes(m_st, column));
    }
    const uint8_t *blob(int column, size_t *size)
    {
        const void *data = sqlite3_column_blob(m_st, column);
        const int bytes = sqlite3_column_bytes(m_st, column);
        *size = size_t(bytes);
        // The result points into the one scratch buffer of the store. It holds until the next
        // blob() call on any Statement of the same store, so it must be used or copied before
        // then.
        return m_core.aligned(data, bytes);
    }

private:
    StoreCore &m_core;
    sqlite3_stmt *m_st;
};

// BEGIN IMMEDIATE takes the write lock at once, so a write never fails half
// way for want of it; rolled back unless committed.
class StoreCore::WriteTransaction {
public:
    explicit WriteTransaction(StoreCore &core) : m_core(core)
    {
        core.ensureOpen();
        // Throwing from the constructor means that the destructor of this object does not run, so
        // the transaction that is already open is neither rolled back nor marked as ended.
        if (core.m_inWrite)
            throw StoreError(StoreErrorKind::io, QStringLiteral("a write transaction is already open"));
        core.exec("BEGIN IMMEDIATE");
        // Set only after BEGIN has succeeded, so the flag is true exactly when there is something
        // to roll back.
        core.m_inWrite = true;
    }
    ~WriteTransaction()
    {
        // Still set when commit() was not reached or when COMMIT itself failed. The result of
        // ROLLBACK is ignored, as a destructor must not throw.
        if (m_core.m_inWrite) {
            sqlite3_exec(m_core.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            m_core.m_inWrite = false;
        }
    }
    // Only collects the id. Nothing is posted until commit() succeeds, so a rolled back write
    // wakes no observer.
    void changed(uint32_t entityId) { m_changed.insert(entityId); }
    void commit()
    {
        m_core.exec("COMMIT");
        // Cleared before notify(), so an exception from there cannot lead to a ROLLBACK of work
        // that is already committed.
        m_core.m_inWrite = false;
        if (!m_changed.isEmpty()) m_core.notify(m_changed);
    }

private:
    StoreCore &m_core;
    QSet<uint32_t> m_changed;
};

// ---- opening ----------------------------------------------------------------

StoreCore::StoreCore(const QString &directory, const Model &model)
    : m_directory(QDir::cleanPath(directory)), m_model(model)
{
    // Comes before openDatabase(), so an invalid model is refused without creating a folder or a
    // file.
    if (const auto &error = m_model.finish())
        throw StoreError(StoreErrorKind::modelInvalid, QStringLiteral("invalid model: ") + *error);
    try {
        openDatabase();
        prepareSchema();
        buildTables();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the lock and the
        // database handle must be released here. Statements local to the failed step have been
        // reset by then, before close() finalizes them.
        close();
        throw;
    }
}

StoreCore::~StoreCore() { close(); }

void StoreCore::close()
{
    // The order matters: sqlite3_close_v2 keeps a connection alive while it has unfinalized
    // statements, and the folder lock goes last so that nobody else can open the store while this
    // database is still open. Each handle is cleared once released, so a second call does nothing.
    for (sqlite3_stmt *st : std::as_const(m_statements)) sqlite3_finalize(st);
    m_statements.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    if (m_lockFd >= 0) {
        ::close(m_lockFd); // releases the flock
        m_lockFd = -1;
    }
    // Ends all watches. Subscriptions hold this map weakly and erase by key, so cancelling one
    // after this is harmless.
    m_observers->clear();
}

void StoreCore::openDatabase()
{
    std::error_code ec;
    std::filesystem::create_directories(m_directory.toStdString(), ec);
    if (ec)
        throw StoreError(isPermissionErrno(ec.value()) ? StoreErrorKind::permissionDenied : StoreErrorKind::io,
                         QStringLiteral("cannot create the store folder %1: %2")
                             .arg(m_directory, QString::fromStdString(ec.message())));

    const QByteArray lockPath = QFile::encodeName(m_directory + QStringLiteral("/lock"));
    // O_CLOEXEC keeps a program started from this process from inheriting the descriptor, which
    // would hold the lock on after the store is closed.
    m_lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0) {
        // Copied at once, because the calls that build the message may overwrite errno.
        const int e = errno;
        throw StoreError(isPermissionErrno(e) ? StoreErrorKind::permissionDenied : StoreErrorKind::io,
                         QStringLiteral("cannot open the store lock: ") + QString::fromLocal8Bit(strerror(e)));
    }
    // Taken before the database file is touched. A flock belongs to the open file description, so
    // a second open() of the same file conflicts even within one process; LOCK_NB turns the wait
    // into an immediate failure.
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        throw StoreError(e == EWOULDBLOCK ? StoreErrorKind::locked : StoreErrorKind::io,
                         e == EWOULDBLOCK ? QStringLiteral("the store at %1 is open elsewhere").arg(m_directory)
                                          : QStringLiteral("cannot lock the store: ")
                                 + QString::fromLocal8Bit(strerror(e)));
    }

    const QByteArray dbPath = QFile::encodeName(m_directory + QStringLiteral("/data.db"));
    const int rc = sqlite3_open_v2(dbPath.constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still leaves a handle in m_db. fail() reads its error message, and
    // close() releases it when the constructor unwinds.
    if (rc != SQLITE_OK) fail(rc, QStringLiteral("open"));
    // Without this the step of a unique clash would return plain SQLITE_CONSTRAINT, and kindOf
    // would report io instead of uniqueViolation.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);

    // WAL keeps every committed transaction across a killed process, and a
    // torn write of the last one is ignored on recovery. FULL syncs the log at
    // every commit, so a commit that returned also survives a power cut.
    Statement wal(*this, "PRAGMA journal_mode=WAL");
    if (!wal.step() || wal.text(0).toLower() != "wal")
        throw StoreError(StoreErrorKind::io, QStringLiteral("the store folder does not support WAL"));
    exec("PRAGMA synchronous=FULL");

    // The argument 1 stops the check at the first problem found. A sound database gives the single
    // row "ok".
    Statement check(*this, "PRAGMA quick_check(1)");
    if (!check.step() || check.text(0) != "ok")
        throw StoreError(StoreErrorKind::corrupt,
                         QStringLiteral("the store failed its check: ") + QString::fromUtf8(check.text(0)),
                         SQLITE_CORRUPT);
}

void StoreCore::prepareSchema()
{
    // Everything below shares one transaction: if a check or a statement throws, the destructor
    // rolls back and the file keeps its former schema and recorded model.
    WriteTransaction tx(*this);
    std::optional<Model> recorded;
    {
        Statement meta(*this, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='store_meta'");
        meta.step();
        if (meta.int64(0) == 1) {
            Statement format(*this, "SELECT value FROM store_meta WHERE key='format'");
            if (!format.step() || format.text(0) != "1")
                throw StoreError(StoreErrorKind::modelMismatch, QStringLiteral("unknown store format"));
            Statement model(*this, "SELECT value FROM store_meta WHERE key='model'");
            if (!model.step()) throw StoreError(StoreErrorKind::modelMismatch, QStringLiteral("no recorded model"));
            QString error;
            recorded = Model::fromJson(model.text(0), &error);
            if (!error.isEmpty()) throw StoreError(StoreErrorKind::corrupt, error);
        } else {
            Statement any(*this, "SELECT count(*) FROM sqlite_master");
            any.step();
            // Only an entirely empty database is turned into a store; one with foreign tables is
            // refused rather than extended.
            if (any.int64(0) != 0)
                throw StoreError(StoreErrorKind::modelMismatch, QStringLiteral("the database is not an object store"));
            exec("CREATE TABLE store_meta(key TEXT PRIMARY KEY, value BLOB NOT NULL)");
            exec("INSERT INTO store_meta(key, value) VALUES('format', '1')");
        }
    }

    auto mismatch = [](const QString &what) { return StoreError(StoreErrorKind::modelMismatch, what); };
    QList<std::pair<const ModelEntity *, const ModelProperty *>> backfills;
    QList<const ModelEntity *> newEntities;
    QList<std::pair<const ModelEntity *, const ModelProperty *>> newProperties;
    if (recorded) {
        QList<std::pair<uint32_t, uint32_t>> keep;
        // Ids only grow, so a lower last id means that the given model is the older one. With 5
        // recorded as the last entity id, a model that ends at 4 is refused.
        if (m_model.lastEntityId().id < recorded->lastEntityId().id
            || m_model.lastIndexId().id < recorded->lastIndexId().id)
            throw mismatch(QStringLiteral("the store was written by a newer model"));
        for (const ModelEntity &s : recorded->entities()) {
            const ModelEntity *g = nullptr;
            for (const ModelEntity &e : m_model.entities())
                if (e.id.uid == s.id.uid) g = &e;
            if (!g) throw mismatch(QStringLiteral("the store holds entity %1 that the model lacks").arg(s.name));
            if (g->id != s.id || g->name != s.name) throw mismatch(QStringLiteral("entity %1 changed its id or name").arg(s.name));
            for (const ModelProperty &sp : s.properties) {
                const ModelProperty *gp = nullptr;
                for (const ModelProperty &p : g->properties)
                    if (p.id.uid == sp.id.uid) gp = &p;
                if (!gp) throw mismatch(QStringLiteral("%1.%2 is missing from the model").arg(s.name, sp.name));
                // hasColumn() is not among the compared traits, as it may change in both
                // directions: a lost column is kept through the list below, a gained one is
                // backfilled.
                if (gp->id != sp.id || gp->name != sp.name || gp->type != sp.type || gp->flags != sp.flags
                    || gp->indexId != sp.indexId)
                    throw mismatch(QStringLiteral("%1.%2 changed its id, type, flags or index").arg(s.name, sp.name));
                // A column once kept stays kept, so that it is never left stale.
                if (sp.hasColumn() && !gp->hasColumn()) keep.append({g->id.id, gp->id.id});
            }
            for (const ModelProperty &gp : g->properties) {
                const bool known = std::any_of(s.properties.begin(), s.properties.end(),
                                               [&](const ModelProperty &p) { return p.id.uid == gp.id.uid; });
                // An unknown uid must bring an id above the last recorded one. If that was 4, a
                // new property with id 3 is refused and one with id 5 is accepted, because stored
                // objects may already use the field slot of id 3.
                if (!known && gp.id.id <= s.lastPropertyId.id)
                    throw mismatch(QStringLiteral("%1.%2 reuses a property id").arg(s.name, gp.name));
            }
        }
        // Changed only now: the pointers above point into the model.
        for (const auto &[entityId, propertyId] : keep) m_model.keepColumn(entityId, propertyId);
        for (const ModelEntity &g : m_model.entities()) {
            bool known = false;
            for (const ModelEntity &e : recorded->entities()) {
                // A new uid with a recorded id would claim an existing table, since tables are
                // named by entity id.
                if (e.id.uid == g.id.uid) known = true;
                else if (e.id.id == g.id.id || e.name == g.name)
                    throw mismatch(QStringLiteral("entity %1 reuses an id or name").arg(g.name));
            }
            Q_UNUSED(known);
        }
        // A second pass, made after keepColumn(), so that hasColumn() gives its final answer. The
        // pointers collected here stay valid because the model is not changed again.
        for (const ModelEntity &g : m_model.entities()) {
            const ModelEntity *s = nullptr;
            for (const ModelEntity &e : recorded->entities())
                if (e.id.uid == g.id.uid) s = &e;
            if (!s) {
                newEntities.append(&g);
                continue;
            }
            for (const ModelProperty &gp : g.properties) {
                const ModelProperty *sp = nullptr;
                for (const ModelProperty &p : s->properties)
                    if (p.id.uid == gp.id.uid) sp = &p;
                if (!sp) newProperties.append({&g, &gp});
                else if (gp.hasColumn() && !sp->hasColumn()) backfills.append({&g, &gp});
            }
        }
    } else {
        for (const ModelEntity &e : m_model.entities()) newEntities.append(&e);
    }

    // Call it once the column exists. Entity 2, property 5 and a unique index 3 give "CREATE
    // UNIQUE INDEX i3 ON e2(p5)". SQLite index names are shared by the whole database, so index
    // ids must differ across entities too.
    auto createIndex = [&](const ModelEntity &e, const ModelProperty &p) {
        if (!p.hasIndex()) return;
        exec((p.isUnique() ? "CREATE UNIQUE INDEX i" : "CREATE INDEX i") + QByteArray::number(p.indexId.id) + " ON e"
             + QByteArray::number(e.id.id) + "(" + col(p.id.id) + ")");
    };
    for (const ModelEntity *e : newEntities) {
        // AUTOINCREMENT makes SQLite record the highest id ever used in sqlite_sequence, which
        // putRows() reads. Entity 2 with a String column 1 and a Long column 3 becomes e2(id,
        // data, p1 TEXT, p3 INTEGER).
        QByteArray sql = "CREATE TABLE e" + QByteArray::number(e->id.id)
            + "(id INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL";
        for (const ModelProperty &p : e->properties)
            if (p.hasColumn()) sql += ", " + col(p.id.id) + " " + sqlType(p.type);
        exec(sql + ")");
        for (const ModelProperty &p : e->properties) createIndex(*e, p);
    }
    for (const auto &[e, p] : newProperties) {
        // Objects stored before the property existed lack the field: NULL.
        if (p->hasColumn())
            exec("ALTER TABLE e" + QByteArray::number(e->id.id) + " ADD COLUMN " + col(p->id.id) + " " + sqlType(p->type));
        createIndex(*e, *p);
    }
    for (const auto &[e, p] : backfills) {
        exec("ALTER TABLE e" + QByteArray::number(e->id.id) + " ADD COLUMN " + col(p->id.id) + " " + sqlType(p->type));
        // m_tables is filled only after this method, so a temporary table entry carries the two
        // members that backfillColumn() reads.
        EntityTable t;
        t.entity = e;
        t.name = "e" + QByteArray::number(e->id.id);
        backfillColumn(t, *p);
    }
    {
        // The model is saved at each successful open, in the same transaction as the schema
        // changes, so the record and the tables cannot drift apart.
        Statement save(*this, "INSERT INTO store_meta(key, value) VALUES('model', ?1) "
                              "ON CONFLICT(key) DO UPDATE SET value=excluded.value");
        save.bindText(1, m_model.toJson());
        save.step();
    }
    tx.commit();
}

void StoreCore::backfillColumn(const EntityTable &table, const ModelProperty &property)
{
    // Values are gathered first and written after the scan has ended, so no UPDATE runs on the
    // table while a SELECT is walking it. This holds one value per object in memory.
    QList<std::pair<qint64, ColumnValue>> values;
    {
        Statement rows(*this, "SELECT id, data FROM " + table.name);
        while (rows.step()) {
            size_t size = 0;
            const uint8_t *data = rows.blob(1, &size);
            const flatbuffers::Table *t = detail::verifiedTable(*table.entity, data, size);
            const auto vo = detail::fieldOffset(property.id.id);
            ColumnValue v;
            // An object written without the field leaves v as constructed. A present Bool is
            // normalised to 0 or 1.
            if (t->CheckField(vo)) {
                switch (property.type) {
                case PropertyType::Bool: v = qint64(t->GetField<uint8_t>(vo, 0) != 0); break;
                case PropertyType::Long:
                case PropertyType::Date: v = qint64(t->GetField<int64_t>(vo, 0)); break;
                case PropertyType::String: v = detail::fromFb(t->GetPointer<const flatbuffers::String *>(vo)); break;
                case PropertyType::StringVector: break;
                }
            }
            values.append({rows.int64(0), v});
        }
    }
    for (const auto &[id, v] : values) {
        Statement update(*this, "UPDATE " + table.name + " SET " + col(property.id.id) + "=?1 WHERE id=?2");
        update.bind(1, v);
        update.bindInt(2, id);
        update.step();
    }
}

void StoreCore::buildTables()
{
    for (const ModelEntity &e : m_model.entities()) {
        EntityTable t;
        // Points into m_model, so the model must not change once the tables are built.
        t.entity = &e;
        t.name = "e" + QByteArray::number(e.id.id);
        QByteArray names = "id, data";
        QByteArray params = "?1, ?2";
        QByteArray updates = "data=excluded.data";
        int n = 2;
        for (const ModelProperty &p : e.properties) {
            if (!p.hasColumn()) continue;
            t.columns.append(p.id.id);
            names += ", " + col(p.id.id);
            // Numbering goes on after id and data. Columns 1 and 3 give t.columns = {1, 3} and
            // "INSERT INTO e2(id, data, p1, p3) VALUES(?1, ?2, ?3, ?4)", so position c in
            // t.columns is parameter c + 3, as putRows() binds it.
            params += ", ?" + QByteArray::number(++n);
            updates += ", " + col(p.id.id) + "=excluded." + col(p.id.id);
        }
        t.insertSql = "INSERT INTO " + t.name + "(" + names + ") VALUES(" + params + ")";
        // The conflict clause names id alone. A clash on a unique index therefore still fails,
        // where a REPLACE would silently delete the other object.
        t.putSql = t.insertSql + " ON CONFLICT(id) DO UPDATE SET " + updates;
        m_tables.insert(e.id.id, t);
    }
}

// ---- plumbing ---------------------------------------------------------------

void StoreCore::ensureOpen() const
{
    if (!m_db) throw StoreError(StoreErrorKind::closed, QStringLiteral("the store is closed"));
}

sqlite3_stmt *StoreCore::prepare(const QByteArray &sql)
{
    ensureOpen();
    // Cached by exact text until close(). Values are bound rather than written into the SQL so
    // that repeated calls find the same entry.
    if (sqlite3_stmt *st = m_statements.value(sql)) return st;
    sqlite3_stmt *st = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) fail(rc, QString::fromUtf8(sql));
    m_statements.insert(sql, st);
    return st;
}

void StoreCore::exec(const QByteArray &sql)
{
    ensureOpen();
    const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, QString::fromUtf8(sql));
}

void StoreCore::fail(int rc, const QString &what)
{
    // The errno and message describe the latest call on the connection, so fail() must come
    // directly after the call that failed.
    const int sysErrno = m_db ? sqlite3_system_errno(m_db) : 0;
    const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw StoreError(kindOf(rc, sysErrno), what + QStringLiteral(": ") + detail, rc);
}

const EntityTable &StoreCore::table(uint32_t entityId) const
{
    // Checked first because m_tables outlives close(): a closed store reports closed, whatever the
    // entity id.
    ensureOpen();
    auto it = m_tables.constFind(entityId);
    if (it == m_tables.constEnd())
        throw StoreError(StoreErrorKind::modelInvalid, QStringLiteral("no entity %1 in the store").arg(entityId));
    return *it;
}

const uint8_t *StoreCore::aligned(const void *data, int size)
{
    // SQLite hands out blobs at any address; FlatBuffers reads want natural
    // alignment, so the bytes are read from an 8-aligned copy.
    const size_t words = (size_t(size) + 7) / 8 + 1;
    // The buffer only grows. The spare word in the count keeps it non-empty even for an empty
    // blob: size 0 gives 1 word, size 17 gives 4.
    if (m_scratch.size() < words) m_scratch.resize(words);
    // SQLite returns a null pointer for an empty blob, which memcpy must not be given even with
    // length 0.
    if (size > 0) std::memcpy(m_scratch.data(), data, size_t(size));
    return reinterpret_cast<const uint8_t *>(m_scratch.data());
}

void StoreCore::notify(const QSet<uint32_t> &entityIds)
{
    // The matching callbacks are copied before any runs, so the loop over the map is finished
    // before other code gets control.
    std::vector<std::function<void()>> posts;
    for (const auto &[id, observer] : *m_observers)
        if (observer.entityIds.intersects(entityIds)) posts.push_back(observer.post);
    for (const auto &post : posts) post();
}

// ---- box operations ---------------------------------------------------------

QList<qint64> StoreCore::putRows(uint32_t entityId, const QList<qint64> &ids, const RowEncoder &encode)
{
    const EntityTable &t = table(entityId);
    if (ids.isEmpty()) return {};
    WriteTransaction tx(*this);
    qint64 next = 0;
    {
        // Ids are never handed out twice, also after the highest was removed.
        Statement seq(*this, "SELECT seq FROM sqlite_sequence WHERE name=?1");
        seq.bindText(1, t.name);
        // A table that never had a row has no entry here and a NULL max(id), which reads as 0, so
        // the first id is 1. If objects 1 to 5 were stored and 5 was removed, seq is 5 and max(id)
        // is 4; next stays 5 and the new object gets 6.
        if (seq.step()) next = seq.int64(0);
        Statement top(*this, "SELECT max(id) FROM " + t.name);
        if (top.step()) next = std::max(next, top.int64(0));
    }
    QList<qint64> result;
    result.reserve(ids.size());
    RowBuffer row;
    Statement insertStatement(*this, t.insertSql);
    Statement putStatement(*this, t.putSql);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        qint64 id = ids[i];
        // Throwing here or in encode undoes the rows already written by this call, as they share
        // the transaction.
        if (id < 0) throw StoreError(StoreErrorKind::io, QStringLiteral("negative object id %1").arg(id));
        // Id 0 asks for a new id, any other is kept. With next at 5, the ids {0, 3, 0} become 6, 3
        // and 7. New objects use the plain INSERT, so an id clash fails instead of overwriting.
        const bool insert = id == 0;
        if (insert) id = ++next;
        row.columns.clear();
        // Gets the final id, so the encoder can store it in the object. It must add one column
        // value per entry of t.columns, in that order, since the loop below pairs them by
        // position.
        encode(i, id, row);
        Statement &put = insert ? insertStatement : putStatement;
        put.bindInt(1, id);
        put.bindBlob(2, row.data, row.size);
        for (qsizetype c = 0; c < t.columns.size(); ++c) put.bind(int(c) + 3, row.columns[size_t(c)]);
        put.step();
        // SQLite refuses to bind to a stepped statement that was not reset. This also drops the
        // pointer to the row buffer before the next encode reuses it.
        put.reset();
        result.append(id);
    }
    tx.changed(entityId);
    tx.commit();
    return result;
}

bool StoreCore::getRow(uint32_t entityId, qint64 id, const RowReader &read)
{
    const EntityTable &t = table(entityId);
    Statement get(*this, "SELECT data FROM " + t.name + " WHERE id=?1");
    get.bindInt(1, id);
    if (!get.step()) return false;
    size_t size = 0;
    const uint8_t *data = get.blob(0, &size);
    // The bytes are valid only during this call, as they lie in the shared scratch buffer.
    read(id, data, size);
    return true;
}

void StoreCore::getAllRows(uint32_t entityId, const RowReader &read)
{
    // No conditions, and 0 for both limit and offset, select the whole table in id order.
    findRows(QuerySpec{entityId, {}, {}, 0, 0}, read);
}

qint64 StoreCore::count(uint32_t entityId) { return countRows(QuerySpec{entityId, {}, {}, 0, 0}); }

qint64 StoreCore::removeRows(uint32_t entityId, const QList<qint64> &ids)
{
    const EntityTable &t = table(entityId);
    if (ids.isEmpty()) return 0;
    WriteTransaction tx(*this);
    qint64 removed = 0;
    for (qint64 id : ids) {
        Statement del(*this, "DELETE FROM " + t.name + " WHERE id=?1");
        del.bindInt(1, id);
        del.step();
        // Counts rows really deleted: for {4, 4, 9} with no object 9 the total is 1. When it stays
        // 0, the commit wakes no observer.
        removed += sqlite3_changes(m_db);
    }
    if (removed > 0) tx.changed(entityId);
    tx.commit();
    return removed;
}

qint64 StoreCore::removeAllRows(uint32_t entityId) { return removeRows(QuerySpec{entityId, {}, {}, 0, 0}); }

// ---- queries ------------------------------------------------------------------

QByteArray StoreCore::selectSql(const QuerySpec &spec, const QByteArray &what, bool ordered) const
{
    const EntityTable &t = table(spec.entityId);
    // Only properties with a column can appear in conditions or orders; others live solely inside
    // the data blob, which SQL cannot read.
    auto column = [&](uint32_t propertyId) {
        if (!t.columns.contains(propertyId))
            throw StoreError(StoreErrorKind::modelInvalid,
                             QStringLiteral("%1: property %2 cannot be queried by").arg(t.entity->name).arg(propertyId));
        return col(propertyId);
    };
    QByteArray sql = "SELECT " + what + " FROM " + t.name;
    // Parameters are numbered in condition order from ?1. An equal on 1 and a list on 3 for entity
    // 2 give "FROM e2 WHERE p1=?1 AND p3 IN (SELECT value FROM json_each(?2))".
    int param = 0;
    for (qsizetype i = 0; i < spec.conditions.size(); ++i) {
        const Condition &c = spec.conditions[i];
        sql += i == 0 ? " WHERE " : " AND ";
        if (c.op == Condition::Op::equal)
            sql += column(c.propertyId) + "=?" + QByteArray::number(++param);
        else // one bound JSON list, whatever its length
            sql += column(c.propertyId) + " IN (SELECT value FROM json_each(?" + QByteArray::number(++param) + "))";
    }
    if (ordered) {
        sql += " ORDER BY ";
        for (const Order &o : spec.orders) sql += column(o.propertyId) + (o.descending ? " DESC, " : ", ");
        // The id as last key breaks ties, so the order is total and pages cut by limit and offset
        // neither overlap nor skip rows while the data is unchanged.
        sql += "id";
    }
    // A limit of 0 means no limit. SQLite accepts OFFSET only after LIMIT, where -1 means
    // unbounded: limit 0 with offset 20 gives "LIMIT -1 OFFSET 20".
    if (spec.limit > 0 || spec.offset > 0)
        sql += " LIMIT " + QByteArray::number(spec.limit > 0 ? spec.limit : -1) + " OFFSET "
            + QByteArray::number(spec.offset);
    return sql;
}

void StoreCore::bindConditions(Statement &st, const QuerySpec &spec, int first) const
{
    int param = first;
    for (const Condition &c : spec.conditions) {
        if (c.op == Condition::Op::equal) {
            // A bound NULL matches no row here, since in SQL nothing equals NULL.
            st.bind(param++, c.value);
            continue;
        }
        // The values 1 and 2 are sent as the text [1,2]. An empty list becomes [] and matches
        // nothing. Values that are neither number nor string are left out, which changes no result
        // because NULL matches nothing in an IN.
        QJsonArray list;
        for (const ColumnValue &v : c.values) {
            if (const auto *i = std::get_if<qint64>(&v)) list.append(*i);
            else if (const auto *s = std::get_if<QString>(&v)) list.append(*s);
        }
        st.bindText(param++, QJsonDocument(list).toJson(QJsonDocument::Compact));
    }
}

void StoreCore::findRows(const QuerySpec &spec, const RowReader &read)
{
    Statement st(*this, selectSql(spec, "id, data", true));
    bindConditions(st, spec, 1);
    while (st.step()) {
        size_t size = 0;
        const uint8_t *data = st.blob(1, &size);
        read(st.int64(0), data, size);
    }
}

QList<qint64> StoreCore::findIds(const QuerySpec &spec)
{
    Statement st(*this, selectSql(spec, "id", true));
    bindConditions(st, spec, 1);
    QList<qint64> ids;
    while (st.step()) ids.append(st.int64(0));
    return ids;
}

qint64 StoreCore::countRows(const QuerySpec &spec)
{
    // LIMIT and OFFSET would act on the single row that count(*) returns, not on the rows counted.
    // With 50 matches and a limit of 10 the answer must be 10, so the ids are fetched and counted.
    if (spec.limit > 0 || spec.offset > 0) return findIds(spec).size();
    Statement st(*this, selectSql(spec, "count(*)", false));
    bindConditions(st, spec, 1);
    st.step();
    return st.int64(0);
}

qint64 StoreCore::removeRows(const QuerySpec &spec)
{
    const EntityTable &t = table(spec.entityId);
    WriteTransaction tx(*this);
    qint64 removed = 0;
    // Orders are ignored here, as they matter only when a limit or offset picks some of the rows.
    // The DELETE leaves sqlite_sequence alone, so later objects still get ids above the removed
    // ones.
    if (spec.conditions.isEmpty() && spec.limit == 0 && spec.offset == 0) {
        exec("DELETE FROM " + t.name);
        removed = sqlite3_changes(m_db);
    } else {
        // The subquery keeps order, limit and offset, so the rows removed are the ones findIds()
        // would return. It holds the only parameters, so binding still starts at 1.
        Statement st(*this, "DELETE FROM " + t.name + " WHERE id IN (" + selectSql(spec, "id", true) + ")");
        bindConditions(st, spec, 1);
        st.step();
        removed = sqlite3_changes(m_db);
    }
    if (removed > 0) tx.changed(spec.entityId);
    tx.commit();
    return removed;
}

// ---- watches ------------------------------------------------------------------

Subscription StoreCore::observe(QList<uint32_t> entityIds, std::function<void()> run)
{
    ensureOpen();
    // Only the cancel closure given to Subscription owns this state. The observer and the queued
    // calls hold it weakly, so they become no-ops once it is gone.
    struct State {
        QPointer<QObject> receiver;
        bool active = true;
        std::function<void()> run;
    };
    auto state = std::make_shared<State>();
    // Lives on the listening thread: every run is posted to its event loop,
    // so a listener never runs inside a store call and sees committed data.
    state->receiver = new QObject();
    state->run = std::move(run);
    auto post = [weakState = std::weak_ptr<State>(state)] {
        // Each commit queues its own run, without merging: three commits before the event loop
        // turns lead to three runs, all reading the data as it is by then.
        auto s = weakState.lock();
        if (!s || !s->active || !s->receiver) return;
        QMetaObject::invokeMethod(
            s->receiver.data(),
            [weakState] {
                // Checked again because the watch may have been cancelled between posting and
                // running. The strong reference keeps the state alive while run() executes, even
                // if the listener cancels itself.
                auto s = weakState.lock();
                if (s && s->active) s->run();
            },
            Qt::QueuedConnection);
    };
    const quint64 key = m_nextObserver++;
    m_observers->emplace(key, Observer{QSet<uint32_t>(entityIds.begin(), entityIds.end()), post});
    // Queues the first run, which delivers the initial value without waiting for a change. A watch
    // on no entities gets this run only.
    post();
    // Held weakly so that a subscription may outlive the store.
    std::weak_ptr<std::map<quint64, Observer>> observers = m_observers;
    return Subscription([state, observers, key] {
        state->active = false;
        if (auto map = observers.lock()) map->erase(key);
        // deleteLater() rather than delete, because the cancel may come from inside a call that
        // this receiver is handling.
        if (state->receiver) state->receiver->deleteLater();
    });
}

// ---- handle -------------------------------------------------------------------

Store Store::open(const QString &directory, Model model)
{
    return Store(std::make_shared<StoreCore>(directory, model));
}

bool Store::isOpen() const { return m_core && m_core->isOpen(); }

void Store::close()
{
    // Copies of a Store share the core, so this closes the store for all of them.
    if (m_core) m_core->close();
}

QString Store::directory() const { return m_core ? m_core->directory() : QString(); }

const Model &Store::model() const
{
    // Static, so the returned reference stays valid for a handle without a store.
    static const Model empty;
    return m_core ? m_core->model() : empty;
}

const std::shared_ptr<StoreCore> &Store::core() const
{
    // Covers only a handle that never had a store. After close() the core is still returned, and
    // its operations then throw through ensureOpen().
    if (!m_core) throw StoreError(StoreErrorKind::closed, QStringLiteral("no store"));
    return m_core;
}

Subscription Store::observe(const std::weak_ptr<StoreCore> &core, QList<uint32_t> entityIds, std::function<void()> run)
{
    // A stream holds the store weakly, so a watch does not keep it open. Listening to a store that
    // is closed or gone yields an empty subscription, not an error.
    auto c = core.lock();
    if (!c || !c->isOpen()) return Subscription();
    return c->observe(std::move(entityIds), std::move(run));
}

} // namespace obx
