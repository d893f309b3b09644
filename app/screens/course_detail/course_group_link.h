#pragma once

#include "response/course_catalogue/home_course_records.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

// A course's doubt group link: which messenger it belongs to and whether the
// program may hand it to the desktop. Links come from the service, so only
// web addresses and the two messengers' own schemes are ever opened.
namespace course_group_link {

enum class Kind { plain, telegram, whatsapp };

Kind kindOf(const QString &link);
// The address to open, or an invalid one when the link must not be opened
// (no scheme, another scheme, a web address without a host).
QUrl openable(const QString &link);
// Opens the link through the shared launcher; false when it was refused or
// the desktop could not open it.
bool open(const QString &link);

// What a group row shows.
QVariantMap row(const DoubtGroup &group, bool dark);

} // namespace course_group_link
