#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace obx {

// Property type codes of the stored model; they are part of the stored format.
enum class PropertyType : int {
    Bool = 1,
    Long = 6,
    String = 9,
    Date = 10,
    StringVector = 30,
};

// Property flag bits; a property's flags are the sum of its bits.
namespace PropertyFlags {
constexpr uint32_t Id = 1;
constexpr uint32_t Indexed = 8;
constexpr uint32_t Unique = 32;
constexpr uint32_t IndexHash = 2048;
} // namespace PropertyFlags

struct IdUid {
    uint32_t id = 0;
    uint64_t uid = 0;
    bool operator==(const IdUid &) const = default;
};

struct ModelProperty {
    QString name;
    PropertyType type = PropertyType::Long;
    IdUid id;
    uint32_t flags = 0;
    IdUid indexId; // {0,0} when the property has no index
    // Conditions and orders of queries need the value outside the stored
    // form; the bindings mark the properties they query by.
    bool queryable = false;

    bool hasIndex() const { return indexId.id != 0; }
    bool isUnique() const { return flags & PropertyFlags::Unique; }
    bool isId() const { return flags & PropertyFlags::Id; }
    // Kept in a column of its own: indexed, unique or queried.
    bool hasColumn() const { return !isId() && (hasIndex() || queryable); }
};

struct ModelEntity {
    QString name;
    IdUid id;
    IdUid lastPropertyId;
    QList<ModelProperty> properties; // in id order

    const ModelProperty *property(uint32_t propertyId) const;
};

// The model handed to a store at every opening. Built call by call like the
// database's native model builder: the first failing call records an error,
// later calls are ignored, and opening a store with a failed model fails with
// that error.
class Model {
public:
    Model &entity(const QString &name, uint32_t id, uint64_t uid);
    Model &property(const QString &name, PropertyType type, uint32_t id, uint64_t uid);
    Model &propertyIndexId(uint32_t indexId, uint64_t indexUid);
    Model &propertyFlags(uint32_t flags);
    Model &entityLastPropertyId(uint32_t id, uint64_t uid);
    Model &lastEntityId(uint32_t id, uint64_t uid);
    Model &lastIndexId(uint32_t id, uint64_t uid);
    Model &lastRelationId(uint32_t id, uint64_t uid);
    // Marks a property of the last entity as one that queries select or order by.
    Model &queryable(uint32_t propertyId);

    // Keeps a property in its column although no query of this build uses it.
    void keepColumn(uint32_t entityId, uint32_t propertyId);

    // Completes the checks that need the whole model (ids in range, one id
    // property per entity, index ids present exactly where flags ask).
    // Returns the error, if any.
    const std::optional<QString> &finish();

    const std::optional<QString> &error() const { return m_error; }
    const QList<ModelEntity> &entities() const { return m_entities; }
    const ModelEntity *entityById(uint32_t id) const;
    IdUid lastEntityId() const { return m_lastEntityId; }
    IdUid lastIndexId() const { return m_lastIndexId; }
    IdUid lastRelationId() const { return m_lastRelationId; }

    // The stored record of the model (JSON text) and its reading back.
    QByteArray toJson() const;
    static Model fromJson(const QByteArray &json, QString *error);

private:
    void fail(const QString &message);
    ModelEntity *current();
    ModelProperty *currentProperty();

    QList<ModelEntity> m_entities;
    IdUid m_lastEntityId;
    IdUid m_lastIndexId;
    IdUid m_lastRelationId;
    std::optional<QString> m_error;
    bool m_finished = false;
};

} // namespace obx
