#include "screens/profile/profile_logout.h"

#include "core/objectbox/objectbox_service.h"
#include "data/local/local_cache.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/logout/logout_utils.h"

namespace {

// Class videos kept in the local store; a store not open yet holds none
// that this page could know of.
bool hasVideoDownloads()
{
    if (!ObjectBoxService::isOpen()) return false;
    return !LocalCache(ObjectBoxService::instance()).getHlsDownloadMetas().isEmpty();
}

} // namespace

QString ProfileLogout::confirmMessage() const
{
    return PdfDownloadManager::instance().hasAnyDownload() || hasVideoDownloads() ? downloadsStayMessage : QString();
}

void ProfileLogout::logOut()
{
    auto running = LogoutUtils::logoutUser();
    Q_UNUSED(running);
}

#include "moc_profile_logout.cpp"
