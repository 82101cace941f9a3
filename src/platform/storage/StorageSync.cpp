/*
 * Adds no work after a commit and reports storage as lasting.
 */
#include "platform/storage/StorageSync.h"

namespace platform {

void StorageSync::Committed() {}

bool StorageSync::isPersistent() { return true; }

}  // namespace platform
