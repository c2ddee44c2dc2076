// The lock every running game holds, shared, for its whole run. A game that starts while no
// other runs holds it alone for a moment first, to remove the temporary files that runs killed
// while writing left in the folders of the player's files: with another game running, they
// may be that game's writes under way.
#pragma once

#include "platform/file_locations.h"
#include "platform/file_lock.h"

namespace sw::platform {

// The lock file lies in the cache's temp folder, which is made when missing. Keep the result
// for the whole run.
FileLock TakeInstanceLock(const FileLocations& locations);

}  // namespace sw::platform
