#pragma once
// The only addresses the game ever opens: the maker's page on the social
// network (its app's own link when the app is installed, else the mobile web
// page), the store's page of this app and the game's page on the maker's site.
#include <string>

namespace game
{

struct SocialLinks
{
    static constexpr const char* SocialAppPackage = "com.facebook.katana";
    static constexpr const char* FacebookAppUrl = "fb://page/104729388512345";
    static constexpr const char* FacebookWebUrl =
        "https://m.facebook.com/pg/TailHopGame-104729388512345";
    static constexpr const char* GamePageUrl = "https://tailhop.games/play";
    // Localisation terms of the share sheet's subject and title: both name
    // the game in the player's language.
    static constexpr const char* ShareSubjectTerm = "Share/Subject";
    static constexpr const char* ShareTitleTerm = "Share/Title";

    // The store's app-details page of the host's identifier.
    static std::string StoreUrl();
    // Opens the maker's page: in the social app when the host reports it
    // installed, else on the web; a failed query logs and opens the web page.
    static void OpenFacebook();
    // Hands `url` to the host when it is one of the addresses above (the
    // app's link only while the app is installed); anything else is refused
    // with a log line.
    static bool OpenOwn(const std::string& url, bool socialAppInstalled = false);
};

}  // namespace game
