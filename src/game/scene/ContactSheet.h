#pragma once
// --contact-sheet FILE: one PNG with every sprite of the art and its name,
// drawn by the engine's own UI renderer, for looking over the whole art set.
#include <string>

namespace game
{

// Returns the process exit code: 0 when the sheet was written.
int WriteContactSheet(const std::string& path);

}  // namespace game
