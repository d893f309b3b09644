#pragma once

#include "response/course_content/class_records.h"

#include <QString>
#include <exception>

// Small rules the course page's files share.
namespace new_batch_page {

// "1 class", "3 classes".
QString countText(qint64 count, const QString &one, const QString &many);
// The text a failure shows: the service's message, else the generic one.
bool isNotFound(std::exception_ptr failure);
// Every white-space-separated term of `query` occurs in the plain `title`.
bool matchesAllTerms(const QString &title, const QString &query);
bool isPlayableNow(const ClassItem &item);

} // namespace new_batch_page
