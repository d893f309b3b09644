#pragma once

// The store's internals, shared by the templates of box.h. Features use
// Store, Box and Query; nothing outside core/objectbox includes this.

#include "core/objectbox/binding.h"
#include "core/objectbox/model.h"
#include "core/objectbox/store_error.h"
#include "core/objectbox/stream.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace obx {

struct EntityTable {
    const ModelEntity *entity = nullptr;
    QByteArray name;          // the SQL table
    QList<uint32_t> columns;  // properties kept in columns, in id order
    QByteArray putSql;
    QByteArray insertSql;
};

struct Condition {
    enum class Op { equal, oneOf };
    uint32_t propertyId = 0;
    Op op = Op::equal;
    ColumnValue value;
    QList<ColumnValue> values;
};

struct Order {
    uint32_t propertyId = 0;
    bool descending = false;
};

struct QuerySpec {
    uint32_t entityId = 0;
    QList<Condition> conditions;
    QList<Order> orders;
    qint64 limit = 0; // 0: no limit
    qint64 offset = 0;
};

// One stored object as the encoder hands it over: its stored form and the
// values of the entity's columns, in the order of EntityTable::columns.
struct RowBuffer {
    const uint8_t *data = nullptr;
    size_t size = 0;
    std::vector<ColumnValue> columns;
};

using RowEncoder = std::function<void(qsizetype index, qint64 id, RowBuffer &out)>;
// Receives an aligned copy of the stored bytes, valid during the call only.
using RowReader = std::function<void(qint64 id, const uint8_t *data, size_t size)>;

class StoreCore {
public:
    StoreCore(const QString &directory, const Model &model);
    ~StoreCore();
    StoreCore(const StoreCore &) = delete;
    StoreCore &operator=(const StoreCore &) = delete;

    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString &directory() const { return m_directory; }
    const Model &model() const { return m_model; }
    const EntityTable &table(uint32_t entityId) const;

    // Each of these is one transaction. Writes notify the watchers of the
    // entity after they have committed, when they changed a row.
    QList<qint64> putRows(uint32_t entityId, const QList<qint64> &ids, const RowEncoder &encode);
    bool getRow(uint32_t entityId, qint64 id, const RowReader &read);
    void getAllRows(uint32_t entityId, const RowReader &read);
    qint64 count(uint32_t entityId);
    qint64 removeRows(uint32_t entityId, const QList<qint64> &ids);
    qint64 removeAllRows(uint32_t entityId);

    void findRows(const QuerySpec &spec, const RowReader &read);
    QList<qint64> findIds(const QuerySpec &spec);
    qint64 countRows(const QuerySpec &spec);
    qint64 removeRows(const QuerySpec &spec);

    // Runs `run` on the listening thread's event loop now and after every
    // committed change of any of the entities, until the subscription ends.
    Subscription observe(QList<uint32_t> entityIds, std::function<void()> run);
    // The watches that have not ended: a count that keeps rising over a
    // session is a screen that never ends its subscription.
    qsizetype observerCount() const { return qsizetype(m_observers->size()); }

private:
    class Statement;
    class WriteTransaction;
    friend class Statement;
    friend class WriteTransaction;

    void openDatabase();
    void prepareSchema();
    void backfillColumn(const EntityTable &table, const ModelProperty &property);
    void buildTables();
    sqlite3_stmt *prepare(const QByteArray &sql);
    void exec(const QByteArray &sql);
    [[noreturn]] void fail(int rc, const QString &what);
    void ensureOpen() const;
    QByteArray selectSql(const QuerySpec &spec, const QByteArray &what, bool ordered) const;
    void bindConditions(Statement &st, const QuerySpec &spec, int first) const;
    void notify(const QSet<uint32_t> &entityIds);
    const uint8_t *aligned(const void *data, int size);

    QString m_directory;
    Model m_model;
    sqlite3 *m_db = nullptr;
    int m_lockFd = -1;
    bool m_inWrite = false;
    QHash<uint32_t, EntityTable> m_tables;
    QHash<QByteArray, sqlite3_stmt *> m_statements;
    std::vector<uint64_t> m_scratch;

    struct Observer {
        QSet<uint32_t> entityIds;
        std::function<void()> post;
    };
    std::shared_ptr<std::map<quint64, Observer>> m_observers = std::make_shared<std::map<quint64, Observer>>();
    quint64 m_nextObserver = 1;
};

} // namespace obx
