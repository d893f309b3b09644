#pragma once

#include "core/objectbox/binding.h"
#include "core/objectbox/store.h"
#include "core/objectbox/store_core.h"

#include <QList>
#include <optional>

namespace obx {

// Names one property of entity T for conditions and orders; V is the value
// kind the property holds (QString, qint64, bool or QDateTime).
template <class T, class V>
struct QueryProperty {
    uint32_t propertyId;
};

namespace detail {
inline ColumnValue toColumn(const QString &v) { return v; }
inline ColumnValue toColumn(qint64 v) { return v; }
inline ColumnValue toColumn(bool v) { return qint64(v ? 1 : 0); }
inline ColumnValue toColumn(const QDateTime &v) { return v.toMSecsSinceEpoch(); }

template <class T>
QList<T> decodeRows(StoreCore &, const std::function<void(const RowReader &)> &scan)
{
    const EntityBinding<T> &binding = bindingOf<T>();
    QList<T> result;
    scan([&](qint64, const uint8_t *data, size_t size) { result.append(binding.decode(data, size)); });
    return result;
}
} // namespace detail

template <class T>
class Query {
public:
    Query(Store store, QuerySpec spec) : m_store(std::move(store)), m_spec(std::move(spec)) {}

    QList<T> find() const
    {
        auto core = m_store.core();
        return detail::decodeRows<T>(*core, [&](const RowReader &r) { core->findRows(m_spec, r); });
    }
    // The first object in the query's order, or none.
    std::optional<T> findFirst() const
    {
        QuerySpec first = m_spec;
        first.limit = 1;
        const QList<T> rows = Query(m_store, first).find();
        return rows.isEmpty() ? std::nullopt : std::optional<T>(rows.first());
    }
    QList<qint64> findIds() const { return m_store.core()->findIds(m_spec); }
    qint64 count() const { return m_store.core()->countRows(m_spec); }
    // Removes the matching objects in one transaction; returns how many.
    qint64 remove() const { return m_store.core()->removeRows(m_spec); }

    // The query's result now and after every committed change of entity T,
    // also of objects outside the query's conditions.
    Stream<QList<T>> watch() const
    {
        Query self = *this;
        return m_store.watch<QList<T>>({m_spec.entityId}, [self] { return self.find(); });
    }

private:
    Store m_store;
    QuerySpec m_spec;
};

template <class T>
class QueryBuilder {
public:
    QueryBuilder(Store store, uint32_t entityId) : m_store(std::move(store)) { m_spec.entityId = entityId; }

    template <class V, class A>
    QueryBuilder &equal(QueryProperty<T, V> property, const A &value)
    {
        m_spec.conditions.append({property.propertyId, Condition::Op::equal, detail::toColumn(V(value)), {}});
        return *this;
    }
    template <class V, class L>
    QueryBuilder &oneOf(QueryProperty<T, V> property, const L &values)
    {
        Condition c{property.propertyId, Condition::Op::oneOf, {}, {}};
        for (const auto &v : values) c.values.append(detail::toColumn(V(v)));
        m_spec.conditions.append(c);
        return *this;
    }
    // Orders apply in the order given; ties fall back to the object id.
    template <class V>
    QueryBuilder &order(QueryProperty<T, V> property, bool descending = false)
    {
        m_spec.orders.append({property.propertyId, descending});
        return *this;
    }
    QueryBuilder &limit(qint64 n)
    {
        m_spec.limit = n;
        return *this;
    }
    QueryBuilder &offset(qint64 n)
    {
        m_spec.offset = n;
        return *this;
    }
    Query<T> build() const { return Query<T>(m_store, m_spec); }

private:
    Store m_store;
    QuerySpec m_spec;
};

// The objects of one entity. Every call is one transaction of its own.
template <class T>
class Box {
public:
    explicit Box(Store store) : m_store(std::move(store)) {}

    // Inserts an object whose id is 0 and writes the new id into it;
    // replaces the object of its id otherwise. Returns the id.
    qint64 put(T &object)
    {
        QList<T *> one{&object};
        return putAll(one).first();
    }
    // All objects in one transaction: either all are stored or none.
    QList<qint64> putMany(QList<T> &objects)
    {
        QList<T *> all;
        for (T &o : objects) all.append(&o);
        return putAll(all);
    }

    std::optional<T> get(qint64 id) const
    {
        const EntityBinding<T> &b = binding();
        std::optional<T> result;
        m_store.core()->getRow(b.entityId(), id, [&](qint64, const uint8_t *data, size_t size) {
            result = b.decode(data, size);
        });
        return result;
    }
    // Every object, by id.
    QList<T> getAll() const
    {
        auto core = m_store.core();
        const uint32_t entity = binding().entityId();
        return detail::decodeRows<T>(*core, [&](const RowReader &r) { core->getAllRows(entity, r); });
    }
    qint64 count() const { return m_store.core()->count(binding().entityId()); }
    bool remove(qint64 id) { return m_store.core()->removeRows(binding().entityId(), {id}) > 0; }
    qint64 removeMany(const QList<qint64> &ids) { return m_store.core()->removeRows(binding().entityId(), ids); }
    qint64 removeAll() { return m_store.core()->removeAllRows(binding().entityId()); }

    QueryBuilder<T> query() const { return QueryBuilder<T>(m_store, binding().entityId()); }

private:
    static const EntityBinding<T> &binding() { return bindingOf<T>(); }

    QList<qint64> putAll(const QList<T *> &objects)
    {
        const EntityBinding<T> &b = binding();
        auto core = m_store.core();
        const EntityTable &table = core->table(b.entityId());
        QList<qint64> ids;
        for (T *o : objects) ids.append(b.id(*o));
        flatbuffers::FlatBufferBuilder fbb(512);
        const QList<qint64> assigned = core->putRows(b.entityId(), ids, [&](qsizetype i, qint64 id, RowBuffer &row) {
            // The stored form carries the new id in field 0; the caller's
            // object gets it only once the transaction has committed.
            const qint64 before = b.id(*objects[i]);
            b.setId(*objects[i], id);
            b.encode(*objects[i], fbb, table.columns, row.columns);
            b.setId(*objects[i], before);
            row.data = fbb.GetBufferPointer();
            row.size = fbb.GetSize();
        });
        for (qsizetype i = 0; i < objects.size(); ++i) b.setId(*objects[i], assigned[i]);
        return assigned;
    }

    Store m_store;
};

} // namespace obx
