/*
 * Builds the description of the stored entities through chained calls and checks it. Calls act on
 * what was declared last: property() adds to the latest entity, while propertyFlags() and
 * propertyIndexId() change the latest property, so the order of calls carries meaning. The first
 * error is kept in m_error and turns the later chained calls into no-ops, which lets a caller
 * write the whole chain and look at the result of finish() once. toJson() and fromJson() carry a
 * model to and from a JSON record without running the builder's checks.
 */
#include "core/objectbox/model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace obx {

namespace {
// Uids stay below 2^63, so they also fit a signed 64-bit integer.
constexpr uint64_t kUidLimit = uint64_t(1) << 63;

bool validIdUid(uint32_t id, uint64_t uid) { return id > 0 && uid > 0 && uid < kUidLimit; }

// Takes a plain int because an enum variable can hold a code that none of its names has;
// property() uses this to refuse such a code.
bool knownType(int code)
{
    switch (static_cast<PropertyType>(code)) {
    case PropertyType::Bool:
    case PropertyType::Long:
    case PropertyType::String:
    case PropertyType::Date:
    case PropertyType::StringVector: return true;
    }
    return false;
}

// The uid is written as text because many JSON readers hold numbers as doubles, which are exact
// only up to 2^53. The id has 32 bits and fits as a number.
QJsonArray idUidJson(IdUid v) { return {qint64(v.id), QString::number(v.uid)}; }

// Missing or wrongly typed input does not fail: an absent array, or one with too few items, reads
// as {0, 0}, a pair that validIdUid() would refuse.
IdUid idUidFrom(const QJsonValue &v)
{
    const QJsonArray a = v.toArray();
    return {uint32_t(a.at(0).toInteger()), a.at(1).toString().toULongLong()};
}
} // namespace

// The pointer refers into the properties list and stays usable only while that list is neither
// changed nor destroyed. An unknown id gives nullptr.
const ModelProperty *ModelEntity::property(uint32_t propertyId) const
{
    for (const ModelProperty &p : properties)
        if (p.id.id == propertyId) return &p;
    return nullptr;
}

void Model::fail(const QString &message)
{
    // Later errors are dropped, since they are often only consequences of the first.
    if (!m_error) m_error = message;
}

// Points into m_entities, so the next append may leave the pointer dangling; callers fetch it
// afresh in each call.
ModelEntity *Model::current() { return m_entities.isEmpty() ? nullptr : &m_entities.last(); }

ModelProperty *Model::currentProperty()
{
    ModelEntity *e = current();
    return e && !e->properties.isEmpty() ? &e->properties.last() : nullptr;
}

Model &Model::entity(const QString &name, uint32_t id, uint64_t uid)
{
    if (m_error) return *this;
    if (name.isEmpty() || !validIdUid(id, uid)) {
        fail(QStringLiteral("entity %1: invalid name, id or uid").arg(name));
        return *this;
    }
    // All three keys must be unique across the model. Entity ids need not ascend, unlike the
    // property ids below.
    for (const ModelEntity &e : m_entities) {
        if (e.id.id == id || e.id.uid == uid || e.name == name) {
            fail(QStringLiteral("entity %1 repeats the name, id or uid of %2").arg(name, e.name));
            return *this;
        }
    }
    ModelEntity e;
    e.name = name;
    e.id = {id, uid};
    m_entities.append(e);
    return *this;
}

Model &Model::property(const QString &name, PropertyType type, uint32_t id, uint64_t uid)
{
    if (m_error) return *this;
    ModelEntity *e = current();
    if (!e) {
        fail(QStringLiteral("property %1 outside an entity").arg(name));
        return *this;
    }
    if (name.isEmpty() || !validIdUid(id, uid) || !knownType(int(type))) {
        fail(QStringLiteral("%1.%2: invalid name, type, id or uid").arg(e->name, name));
        return *this;
    }
    for (const ModelProperty &p : e->properties) {
        // Ids must rise strictly but may leave gaps: after property 3, id 5 is accepted while 3
        // and 2 are refused.
        if (p.id.id >= id || p.id.uid == uid || p.name == name) {
            fail(QStringLiteral("%1.%2: id, uid or name out of order or repeated").arg(e->name, name));
            return *this;
        }
    }
    ModelProperty p;
    p.name = name;
    p.type = type;
    p.id = {id, uid};
    e->properties.append(p);
    return *this;
}

Model &Model::propertyIndexId(uint32_t indexId, uint64_t indexUid)
{
    if (m_error) return *this;
    ModelProperty *p = currentProperty();
    if (!p || !validIdUid(indexId, indexUid)) {
        fail(QStringLiteral("index id %1 without a property or invalid").arg(indexId));
        return *this;
    }
    // Index ids and uids are unique across all entities, not just the current one. Comparing
    // addresses leaves out the property itself, so a second call for it replaces its index id.
    for (const ModelEntity &e : m_entities)
        for (const ModelProperty &q : e.properties)
            if (&q != p && q.hasIndex() && (q.indexId.id == indexId || q.indexId.uid == indexUid)) {
                fail(QStringLiteral("index id %1 repeated").arg(indexId));
                return *this;
            }
    p->indexId = {indexId, indexUid};
    return *this;
}

Model &Model::propertyFlags(uint32_t flags)
{
    if (m_error) return *this;
    ModelProperty *p = currentProperty();
    if (!p) {
        fail(QStringLiteral("flags without a property"));
        return *this;
    }
    // Replaces the earlier flags, so several flags have to be passed combined in one call.
    p->flags = flags;
    return *this;
}

Model &Model::entityLastPropertyId(uint32_t id, uint64_t uid)
{
    if (m_error) return *this;
    ModelEntity *e = current();
    if (!e || !validIdUid(id, uid)) {
        fail(QStringLiteral("last property id without an entity or invalid"));
        return *this;
    }
    // The last id may exceed the ids in use, as when the highest property was removed. With
    // properties 1, 2 and 5, a last id of 7 passes, 4 fails, and 5 passes only with property 5's
    // own uid. Only properties declared so far are compared, so this call belongs after them.
    for (const ModelProperty &p : e->properties) {
        if (p.id.id > id || (p.id.id == id && p.id.uid != uid)) {
            fail(QStringLiteral("%1: last property id %2 does not cover %3").arg(e->name).arg(id).arg(p.name));
            return *this;
        }
    }
    e->lastPropertyId = {id, uid};
    return *this;
}

Model &Model::lastEntityId(uint32_t id, uint64_t uid)
{
    // Stored unchecked here; finish() compares the entities with it, so it may be called before or
    // after they are declared.
    if (!m_error) m_lastEntityId = {id, uid};
    return *this;
}

Model &Model::lastIndexId(uint32_t id, uint64_t uid)
{
    if (!m_error) m_lastIndexId = {id, uid};
    return *this;
}

Model &Model::lastRelationId(uint32_t id, uint64_t uid)
{
    if (!m_error) m_lastRelationId = {id, uid};
    return *this;
}

Model &Model::queryable(uint32_t propertyId)
{
    if (m_error) return *this;
    ModelEntity *e = current();
    if (!e) {
        fail(QStringLiteral("queryable property %1 outside an entity").arg(propertyId));
        return *this;
    }
    for (ModelProperty &p : e->properties) {
        if (p.id.id == propertyId) {
            if (p.type == PropertyType::StringVector || p.isId())
                fail(QStringLiteral("%1.%2 cannot be queried by").arg(e->name, p.name));
            p.queryable = true;
            return *this;
        }
    }
    fail(QStringLiteral("queryable property %1 not in the current entity").arg(propertyId));
    return *this;
}

// Unlike queryable(), this reports nothing: an unknown entity or property, an id or a list is
// passed over. It also ignores m_error and m_finished, so it works on a finished model or one
// loaded by fromJson().
void Model::keepColumn(uint32_t entityId, uint32_t propertyId)
{
    for (ModelEntity &e : m_entities)
        if (e.id.id == entityId)
            for (ModelProperty &p : e.properties)
                if (p.id.id == propertyId && !p.isId() && p.type != PropertyType::StringVector) p.queryable = true;
}

const std::optional<QString> &Model::finish()
{
    // The rules run once; later calls return the stored result. Within that run the checks go on
    // after a failure, but fail() keeps just the first message.
    if (m_error || m_finished) return m_error;
    m_finished = true;
    if (m_entities.isEmpty()) fail(QStringLiteral("the model has no entity"));
    for (const ModelEntity &e : m_entities) {
        // With a last entity id of 3, entity 2 passes, entity 4 fails, and entity 3 passes only if
        // its uid matches too.
        if (e.id.id > m_lastEntityId.id
            || (e.id.id == m_lastEntityId.id && e.id.uid != m_lastEntityId.uid))
            fail(QStringLiteral("%1: entity id beyond the last entity id").arg(e.name));
        // Zero means entityLastPropertyId() did not succeed for this entity, as that call refuses
        // id 0.
        if (e.lastPropertyId.id == 0) fail(QStringLiteral("%1: no last property id").arg(e.name));
        int idProps = 0;
        for (const ModelProperty &p : e.properties) {
            if (p.isId()) {
                ++idProps;
                if (p.type != PropertyType::Long || p.hasIndex())
                    fail(QStringLiteral("%1.%2: the id must be a Long without index").arg(e.name, p.name));
            }
            const bool wantsIndex =
                p.flags & (PropertyFlags::Indexed | PropertyFlags::IndexHash | PropertyFlags::Unique);
            // Catches both directions: an index flag without an index id, and an index id without
            // a flag.
            if (wantsIndex != p.hasIndex())
                fail(QStringLiteral("%1.%2: index id and index flags disagree").arg(e.name, p.name));
            if (p.hasIndex() && p.indexId.id > m_lastIndexId.id)
                fail(QStringLiteral("%1.%2: index id beyond the last index id").arg(e.name, p.name));
            if (p.type == PropertyType::StringVector && p.hasIndex())
                fail(QStringLiteral("%1.%2: a list cannot be indexed").arg(e.name, p.name));
        }
        // Records are addressed by a single id member, which EntityBinding looks up through
        // isId().
        if (idProps != 1) fail(QStringLiteral("%1: needs exactly one id property").arg(e.name));
    }
    return m_error;
}

const ModelEntity *Model::entityById(uint32_t id) const
{
    for (const ModelEntity &e : m_entities)
        if (e.id.id == id) return &e;
    return nullptr;
}

// Entities and properties keep their order of declaration, so declaring entities in another order
// changes the bytes even if nothing else differs.
QByteArray Model::toJson() const
{
    QJsonArray entities;
    for (const ModelEntity &e : m_entities) {
        QJsonArray props;
        for (const ModelProperty &p : e.properties) {
            props.append(QJsonObject{
                {QStringLiteral("name"), p.name},
                {QStringLiteral("type"), int(p.type)},
                {QStringLiteral("id"), idUidJson(p.id)},
                {QStringLiteral("flags"), qint64(p.flags)},
                {QStringLiteral("index"), idUidJson(p.indexId)},
                {QStringLiteral("column"), p.hasColumn()},
            });
        }
        entities.append(QJsonObject{
            {QStringLiteral("name"), e.name},
            {QStringLiteral("id"), idUidJson(e.id)},
            {QStringLiteral("lastPropertyId"), idUidJson(e.lastPropertyId)},
            {QStringLiteral("properties"), props},
        });
    }
    const QJsonObject root{
        {QStringLiteral("entities"), entities},
        {QStringLiteral("lastEntityId"), idUidJson(m_lastEntityId)},
        {QStringLiteral("lastIndexId"), idUidJson(m_lastIndexId)},
        {QStringLiteral("lastRelationId"), idUidJson(m_lastRelationId)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

Model Model::fromJson(const QByteArray &json, QString *error)
{
    Model m;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Also taken when the text parses but its top level is not an object. The returned model
    // carries the error, so finish() reports it even if the caller passed no error pointer.
    if (!doc.isObject()) {
        if (error) *error = QStringLiteral("unreadable model record: ") + parseError.errorString();
        m.m_error = QStringLiteral("unreadable model record");
        return m;
    }
    const QJsonObject root = doc.object();
    for (const QJsonValue &ev : root.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject eo = ev.toObject();
        ModelEntity e;
        e.name = eo.value(QStringLiteral("name")).toString();
        e.id = idUidFrom(eo.value(QStringLiteral("id")));
        e.lastPropertyId = idUidFrom(eo.value(QStringLiteral("lastPropertyId")));
        for (const QJsonValue &pv : eo.value(QStringLiteral("properties")).toArray()) {
            const QJsonObject po = pv.toObject();
            ModelProperty p;
            p.name = po.value(QStringLiteral("name")).toString();
            p.type = static_cast<PropertyType>(po.value(QStringLiteral("type")).toInt());
            p.id = idUidFrom(po.value(QStringLiteral("id")));
            p.flags = uint32_t(po.value(QStringLiteral("flags")).toInteger());
            p.indexId = idUidFrom(po.value(QStringLiteral("index")));
            // The record holds whether a column exists, not why. For an indexed property the flag
            // stays off, so one that was both indexed and marked queryable comes back with
            // queryable false.
            p.queryable = po.value(QStringLiteral("column")).toBool() && !p.hasIndex();
            e.properties.append(p);
        }
        m.m_entities.append(e);
    }
    m.m_lastEntityId = idUidFrom(root.value(QStringLiteral("lastEntityId")));
    m.m_lastIndexId = idUidFrom(root.value(QStringLiteral("lastIndexId")));
    m.m_lastRelationId = idUidFrom(root.value(QStringLiteral("lastRelationId")));
    // Makes finish() return at once, so a loaded model is taken as recorded and not measured
    // against the builder's rules.
    m.m_finished = true;
    return m;
}

} // namespace obx
