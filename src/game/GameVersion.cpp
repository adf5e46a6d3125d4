// The game's version string, shown by the menu's version text.
namespace game
{
const char* GameVersion()
{
    return TAILHOP_VERSION;
}
}  // namespace game
