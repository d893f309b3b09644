/*
 * Holds one process-wide submission handler, empty until a caller assigns it.
 */
#include "view_model/test_submission.h"

TestSubmission::Submit &TestSubmission::submit()
{
    static Submit submit;
    return submit;
}
