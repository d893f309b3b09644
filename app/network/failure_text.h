#pragma once

#include <QString>
#include <exception>

namespace failures {

// The one text a screen shows for a failure: a text failure's own text, the
// service's message of a status failure, else "Something went wrong" (also
// for a failure whose text is empty).
QString shownText(std::exception_ptr failure);

} // namespace failures
