#include "model/support/grievance_access.h"

namespace {
constexpr qint64 daySeconds = 24 * 3600;
}

std::optional<QDateTime> GrievanceAccess::unlocksAt() const
{
    if (!askedAt) return std::nullopt;
    return askedAt->addSecs(daySeconds);
}

std::optional<QDateTime> GrievanceAccess::locksAt() const
{
    if (!askedAt) return std::nullopt;
    return askedAt->addSecs(2 * daySeconds);
}

GrievanceStage GrievanceAccess::stageAt(const QDateTime &t) const
{
    if (!askedAt || t >= *locksAt()) return GrievanceStage::notAsked;
    return t < *unlocksAt() ? GrievanceStage::waiting : GrievanceStage::open;
}

QJsonObject GrievanceAccess::toJson() const
{
    // Local wall time without a zone suffix, as the window was asked.
    const QJsonValue asked = askedAt ? QJsonValue(askedAt->toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
                                     : QJsonValue(QJsonValue::Null);
    return QJsonObject{{QStringLiteral("askedAt"), asked}, {QStringLiteral("contacted"), contacted}};
}

GrievanceAccess GrievanceAccess::fromJson(const QJsonObject &json)
{
    GrievanceAccess access;
    const QJsonValue asked = json.value(QStringLiteral("askedAt"));
    if (asked.isString()) {
        QDateTime parsed = QDateTime::fromString(asked.toString(), Qt::ISODateWithMs);
        if (parsed.isValid()) access.askedAt = parsed;
    }
    const QJsonValue contacted = json.value(QStringLiteral("contacted"));
    access.contacted = contacted.isBool() && contacted.toBool();
    return access;
}
