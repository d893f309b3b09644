#pragma once

#include "core/objectbox/model.h"
#include "core/objectbox/store_error.h"

#include <QDateTime>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QVarLengthArray>
#include <flatbuffers/flatbuffers.h>
#include <optional>
#include <variant>
#include <vector>

namespace obx {

// A property value as a column holds it: absent (NULL), an integer (Long,
// Date as milliseconds, Bool as 0/1) or a text.
using ColumnValue = std::variant<std::monostate, qint64, QString>;

// The record member a property is read from and written to. The member's C++
// type fixes what a field missing from the stored form reads as: a text "",
// an optional text absent, an integer 0, a flag false, a date 1970-01-01T00:00Z,
// an optional date absent, a list empty.
template <class T>
using Member = std::variant<qint64 T::*, bool T::*, QString T::*, std::optional<QString> T::*,
                            QDateTime T::*, std::optional<QDateTime> T::*, QStringList T::*>;

template <class T>
struct FieldBinding {
    uint32_t propertyId;
    Member<T> member;
};

namespace detail {
inline flatbuffers::voffset_t fieldOffset(uint32_t propertyId)
{
    // Property n is field n - 1 of the table.
    return flatbuffers::FieldIndexToOffset(flatbuffers::voffset_t(propertyId - 1));
}
// Checks a stored form against the entity's property types before any field
// is read, so that damaged bytes fail with an error instead of a wild read.
const flatbuffers::Table *verifiedTable(const ModelEntity &entity, const uint8_t *data, size_t size);
inline QString fromFb(const flatbuffers::String *s)
{
    return s ? QString::fromUtf8(s->c_str(), qsizetype(s->size())) : QString();
}
void checkMember(const ModelEntity &entity, uint32_t propertyId, int memberIndex);
} // namespace detail

// How one record type is turned into its stored form and back: a FlatBuffers
// table with property n at field n - 1, and the values of its columns.
template <class T>
class EntityBinding {
public:
    EntityBinding(const ModelEntity &entity, std::vector<FieldBinding<T>> fields)
        : m_entity(entity), m_fields(std::move(fields))
    {
        for (const FieldBinding<T> &f : m_fields) {
            detail::checkMember(entity, f.propertyId, int(f.member.index()));
            if (const auto *idMember = std::get_if<qint64 T::*>(&f.member);
                idMember && entity.property(f.propertyId)->isId())
                m_id = *idMember;
        }
        if (!m_id) throw StoreError(StoreErrorKind::modelInvalid, entity.name + QStringLiteral(": no id member"));
        if (m_fields.size() != size_t(entity.properties.size()))
            throw StoreError(StoreErrorKind::modelInvalid, entity.name + QStringLiteral(": not every property is bound"));
    }

    const ModelEntity &entity() const { return m_entity; }
    uint32_t entityId() const { return m_entity.id.id; }
    qint64 id(const T &object) const { return object.*m_id; }
    void setId(T &object, qint64 id) const { object.*m_id = id; }

    void encode(const T &object, flatbuffers::FlatBufferBuilder &fbb) const
    {
        std::vector<ColumnValue> none;
        encode(object, fbb, {}, none);
    }

    // Encodes `object` and hands back the values of the columns `columns`
    // (property ids) from the same reads: a local date costs a time-zone
    // lookup each time it is read, which would double for a date column.
    void encode(const T &object, flatbuffers::FlatBufferBuilder &fbb, const QList<uint32_t> &columns,
                std::vector<ColumnValue> &columnValues) const
    {
        columnValues.assign(size_t(columns.size()), ColumnValue());
        auto columnOf = [&](uint32_t propertyId) -> ColumnValue * {
            const qsizetype at = columns.indexOf(propertyId);
            return at < 0 ? nullptr : &columnValues[size_t(at)];
        };
        fbb.Clear();
        fbb.ForceDefaults(true);
        // Texts go to UTF-8 through one buffer, not one allocation each.
        QStringEncoder toUtf8(QStringEncoder::Utf8);
        QVarLengthArray<char, 1024> utf8;
        auto createString = [&](const QString &text) {
            utf8.resize(toUtf8.requiredSpace(text.size()));
            const char *end = toUtf8.appendToBuffer(utf8.data(), text);
            return fbb.CreateString(utf8.data(), size_t(end - utf8.data()));
        };
        std::vector<flatbuffers::uoffset_t> refs(m_fields.size(), 0);
        // Texts first, then lists, each in property order; the table refers to them.
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const Member<T> &m = m_fields[i].member;
            if (auto p = std::get_if<QString T::*>(&m)) {
                refs[i] = createString(object.**p).o;
            } else if (auto p = std::get_if<std::optional<QString> T::*>(&m)) {
                if ((object.**p).has_value()) refs[i] = createString(*(object.**p)).o;
            }
        }
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (auto p = std::get_if<QStringList T::*>(&m_fields[i].member)) {
                std::vector<flatbuffers::Offset<flatbuffers::String>> items;
                for (const QString &s : object.**p) items.push_back(createString(s));
                refs[i] = fbb.CreateVector(items).o;
            }
        }
        const auto start = fbb.StartTable();
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const auto vo = detail::fieldOffset(m_fields[i].propertyId);
            ColumnValue *column = columns.isEmpty() ? nullptr : columnOf(m_fields[i].propertyId);
            std::visit(
                [&](auto member) {
                    using M = std::remove_cvref_t<decltype(object.*member)>;
                    const M &v = object.*member;
                    if constexpr (std::is_same_v<M, qint64>) {
                        fbb.AddElement<int64_t>(vo, v, 0);
                        if (column) *column = v;
                    } else if constexpr (std::is_same_v<M, bool>) {
                        fbb.AddElement<uint8_t>(vo, v ? 1 : 0, 0);
                        if (column) *column = qint64(v ? 1 : 0);
                    } else if constexpr (std::is_same_v<M, QDateTime>) {
                        const qint64 ms = v.toMSecsSinceEpoch();
                        fbb.AddElement<int64_t>(vo, ms, 0);
                        if (column) *column = ms;
                    } else if constexpr (std::is_same_v<M, std::optional<QDateTime>>) {
                        if (!v) return;
                        const qint64 ms = v->toMSecsSinceEpoch();
                        fbb.AddElement<int64_t>(vo, ms, 0);
                        if (column) *column = ms;
                    } else {
                        if (refs[i] != 0) fbb.AddOffset(vo, flatbuffers::Offset<void>(refs[i]));
                        if constexpr (std::is_same_v<M, QString>) {
                            if (column) *column = v;
                        } else if constexpr (std::is_same_v<M, std::optional<QString>>) {
                            if (column && v) *column = *v;
                        }
                    }
                },
                m_fields[i].member);
        }
        fbb.Finish(flatbuffers::Offset<flatbuffers::Table>(fbb.EndTable(start)));
    }

    T decode(const uint8_t *data, size_t size) const
    {
        const flatbuffers::Table *table = detail::verifiedTable(m_entity, data, size);
        T object;
        for (const FieldBinding<T> &f : m_fields) {
            const auto vo = detail::fieldOffset(f.propertyId);
            const bool present = table->CheckField(vo);
            std::visit(
                [&](auto member) {
                    using M = std::remove_cvref_t<decltype(object.*member)>;
                    M &v = object.*member;
                    if constexpr (std::is_same_v<M, qint64>) {
                        v = table->GetField<int64_t>(vo, 0);
                    } else if constexpr (std::is_same_v<M, bool>) {
                        v = table->GetField<uint8_t>(vo, 0) != 0;
                    } else if constexpr (std::is_same_v<M, QDateTime>) {
                        v = QDateTime::fromMSecsSinceEpoch(table->GetField<int64_t>(vo, 0));
                    } else if constexpr (std::is_same_v<M, std::optional<QDateTime>>) {
                        v = present ? std::optional(QDateTime::fromMSecsSinceEpoch(table->GetField<int64_t>(vo, 0)))
                                    : std::nullopt;
                    } else if constexpr (std::is_same_v<M, QString>) {
                        v = detail::fromFb(table->GetPointer<const flatbuffers::String *>(vo));
                    } else if constexpr (std::is_same_v<M, std::optional<QString>>) {
                        const auto *s = table->GetPointer<const flatbuffers::String *>(vo);
                        v = s ? std::optional(detail::fromFb(s)) : std::nullopt;
                    } else {
                        v = QStringList();
                        using Strings = flatbuffers::Vector<flatbuffers::Offset<flatbuffers::String>>;
                        if (const auto *vec = table->GetPointer<const Strings *>(vo))
                            for (flatbuffers::uoffset_t k = 0; k < vec->size(); ++k) v.append(detail::fromFb(vec->Get(k)));
                    }
                },
                f.member);
        }
        return object;
    }

private:
    const ModelEntity &m_entity;
    std::vector<FieldBinding<T>> m_fields;
    qint64 T::*m_id = nullptr;
};

// Each stored record type names its binding by specialising this.
template <class T>
const EntityBinding<T> &bindingOf();

} // namespace obx
