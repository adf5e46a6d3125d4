#pragma once
// The consent the game hands the ad client at initialisation. The game only
// ever sets Type (Simple when the player agreed, None otherwise); every other
// field keeps its default.
#include <string>
#include <vector>

namespace platform
{

enum class ConsentTypes : int
{
    ManagedCMPGoogle = 0,
    ManagedCMPOgury = 1,
    Simple = 2,
    Vendor = 3,
    None = 4
};

enum class NonIABConsentType : int
{
    Obtained = 0,
    Unknown = 1,
    Withheld = 2
};

// The client's own list of ad networks; the local client knows none.
enum class AdNetwork : int
{
};

struct AdsConsent
{
    ConsentTypes Type = ConsentTypes::None;
    NonIABConsentType NonIABConsent = NonIABConsentType::Unknown;
    std::vector<AdNetwork> VendorConsentObtainedNetworks;
    NonIABConsentType ConsentForMediator = NonIABConsentType::Unknown;
    std::string AssetKeyCMPOgury;
};

const char* ConsentTypeName(ConsentTypes type);

}  // namespace platform
