#pragma once

#include "model/test_series/zv_tests_mode_value.h"
#include "network/api_read_scope.h"
#include "network/cancel_token.h"
#include "response/pyq/pyq_records.h"

#include <QCoro/QCoroTask>

class ApiManager;

// The catalogue of previous-year papers in one tests mode. Boards without a
// logo borrow the picture of the exam main category with the same id.
class PyqRepository {
public:
    PyqRepository(ApiManager &api, CancelToken token);

    // Fails with the client's ApiStatusException, or with one carrying the
    // answer's `state` and `msg` when the answer holds no list of boards.
    QCoro::Task<PyqCatalogue> getCatalogue(ZvTestsMode::Value mode, ApiReadScope::Scope scope = ApiReadScope::page);

private:
    ApiManager *m_api;
    CancelToken m_token;
};
