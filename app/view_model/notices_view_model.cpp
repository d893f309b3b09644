#include "view_model/notices_view_model.h"

#include "network/failures.h"

#include <memory>

namespace notices_vm {
std::unique_ptr<NoticesViewModel> &slot()
{
    static std::unique_ptr<NoticesViewModel> instance;
    return instance;
}
} // namespace notices_vm

void NoticesViewModel::resetInstance(NoticesRepository *repository)
{
    notices_vm::slot().reset(new NoticesViewModel(repository ? *repository : NoticesRepository::getInstance()));
}

NoticesViewModel &NoticesViewModel::getInstance()
{
    auto &slot = notices_vm::slot();
    if (!slot) slot.reset(new NoticesViewModel(NoticesRepository::getInstance()));
    return *slot;
}

QCoro::Task<> NoticesViewModel::fetchNotices(QString userId)
{
    // Only the latest load answers: an earlier one may be another student's.
    const quint64 serial = ++m_requestSerial;
    m_state = NoticesState::loading;
    m_errorMessage.clear();
    emit changed();
    try {
        QList<Notice> notices = co_await m_repository->getNotices(userId);
        if (serial != m_requestSerial) co_return;
        m_notices = std::move(notices);
        m_state = NoticesState::success;
    } catch (const TextFailure &text) {
        if (serial != m_requestSerial) co_return;
        m_errorMessage = text.text();
        m_state = NoticesState::error;
    } catch (const std::exception &other) {
        if (serial != m_requestSerial) co_return;
        m_errorMessage = QString::fromUtf8(other.what());
        m_state = NoticesState::error;
    }
    emit changed();
}

#include "moc_notices_view_model.cpp"
