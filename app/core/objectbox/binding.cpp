/*
 * Guards the step between stored bytes and typed records. checkMember runs while an EntityBinding
 * is built and ties each record member to a property of the model; verifiedTable runs at the start
 * of a decode and walks the table against the entity's property types. Both report trouble by
 * throwing StoreError.
 */
#include "core/objectbox/binding.h"

namespace obx::detail {

void checkMember(const ModelEntity &entity, uint32_t propertyId, int memberIndex)
{
    const ModelProperty *p = entity.property(propertyId);
    if (!p)
        throw StoreError(StoreErrorKind::modelInvalid,
                         QStringLiteral("%1: no property %2").arg(entity.name).arg(propertyId));
    // Member variant order: Long, Bool, String, optional String, Date,
    // optional Date, StringVector.
    static const PropertyType kinds[] = {PropertyType::Long, PropertyType::Bool, PropertyType::String,
                                         PropertyType::String, PropertyType::Date, PropertyType::Date,
                                         PropertyType::StringVector};
    // Indexes 2 and 3 both expect String, 4 and 5 both expect Date, so an optional member passes
    // wherever its plain form does. A qint64 member (index 0) on a Date property throws.
    if (kinds[memberIndex] != p->type)
        throw StoreError(StoreErrorKind::modelInvalid,
                         QStringLiteral("%1.%2: member type does not match type code %3")
                             .arg(entity.name, p->name)
                             .arg(int(p->type)));
}

const flatbuffers::Table *verifiedTable(const ModelEntity &entity, const uint8_t *data, size_t size)
{
    auto fail = [&]() -> const flatbuffers::Table * {
        throw StoreError(StoreErrorKind::corrupt,
                         QStringLiteral("a stored %1 object is not a readable table").arg(entity.name));
    };
    if (size < sizeof(flatbuffers::uoffset_t) || size > FLATBUFFERS_MAX_BUFFER_SIZE) return fail();
    flatbuffers::Verifier verifier(data, size);
    const flatbuffers::uoffset_t root = verifier.VerifyOffset(0);
    if (!root) return fail();
    const auto *table = reinterpret_cast<const flatbuffers::Table *>(data + root);
    if (!table->VerifyTableStart(verifier)) return fail();
    using Strings = flatbuffers::Vector<flatbuffers::Offset<flatbuffers::String>>;
    // A field absent from the table passes its check whatever its type, so objects stored before a
    // property existed still load; decode then supplies the missing value.
    for (const ModelProperty &p : entity.properties) {
        const auto vo = fieldOffset(p.id.id);
        bool ok = true;
        switch (p.type) {
        case PropertyType::Long:
        case PropertyType::Date: ok = table->VerifyField<int64_t>(verifier, vo, 8); break;
        case PropertyType::Bool: ok = table->VerifyField<uint8_t>(verifier, vo, 1); break;
        case PropertyType::String:
            ok = table->VerifyOffset(verifier, vo)
                && verifier.VerifyString(table->GetPointer<const flatbuffers::String *>(vo));
            break;
        case PropertyType::StringVector: {
            const Strings *vec = nullptr;
            ok = table->VerifyOffset(verifier, vo);
            if (ok) vec = table->GetPointer<const Strings *>(vo);
            // The order matters: the offset before GetPointer follows it, then the vector's own
            // bounds, and only then the strings it points to.
            ok = ok && verifier.VerifyVector(vec) && verifier.VerifyVectorOfStrings(vec);
            break;
        }
        }
        if (!ok) return fail();
    }
    if (!verifier.EndTable()) return fail();
    return table;
}

} // namespace obx::detail
