/*
 * Passes both storage calls straight on to WebPage and keeps no state.
 */
#include "platform/storage/StorageSync.h"

#include "platform/web/WebPage.h"

namespace platform {

void StorageSync::Committed() { WebPage::StorageCommitted(); }

bool StorageSync::isPersistent() { return WebPage::IsStoragePersistent(); }

}  // namespace platform
