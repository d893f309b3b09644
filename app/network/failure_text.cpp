/*
 * Rethrows the failure and picks the text by type; a null pointer, a TransportError or an unknown
 * type ends in the general text.
 */
#include "network/failure_text.h"

#include "network/failures.h"

namespace failures {

QString shownText(std::exception_ptr failure)
{
    QString text;
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const TextFailure &e) {
        text = e.text();
    } catch (const ApiStatusException &e) {
        text = e.message();
    } catch (...) {
    }
    return text.isEmpty() ? somethingWentWrong() : text;
}

} // namespace failures
