// Linked into every test executable: a failed ENGINE_CHECK stops the test
// that meets it, with the file and line, even in the -DNDEBUG build the
// suite runs on.
#include "engine/core/Check.h"

namespace
{

const bool kInstalled = (engine::CheckHandlers::Set(&engine::CheckHandlers::Abort), true);

}  // namespace
