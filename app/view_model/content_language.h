#pragma once

#include <QString>
#include <optional>

// The language the student reads content in, as a code ("en" or "hi"): the
// profile's language when the profile names one, else the question language
// the student last chose in a test or in the solutions. The last choice is
// the signed-in student's: it is a plain preference, emptied at sign-out.
namespace content_language {

std::optional<QString> currentCode();
// A question language as the test and solution screens name it ("EN",
// "HI"); "EN & HI" shows both and says nothing of the student's choice.
void rememberQuestionLanguage(const QString &language);

} // namespace content_language
