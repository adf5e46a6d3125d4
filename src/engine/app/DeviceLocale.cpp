/*
 * Copies SDL's list of preferred locales into strings, in SDL's order; the result is empty when
 * SDL has no list.
 */
#include "engine/app/DeviceLocale.h"

#include <SDL.h>

namespace engine
{

std::vector<std::string> DeviceLocale::PreferredLanguages()
{
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales)
        return codes;
    // An entry with a null language ends the list; without a country the code is just "de".
    for (const SDL_Locale* l = locales; l->language; ++l)
        codes.push_back(l->country ? std::string(l->language) + "-" + l->country
                                   : std::string(l->language));
    SDL_free(locales);
    return codes;
}

}  // namespace engine
