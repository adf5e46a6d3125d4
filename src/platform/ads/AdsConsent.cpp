/*
 * Spells each consent type as its enumerator, as the client's log line needs; a value outside the
 * enum, such as 7, reads "None".
 */
#include "platform/ads/AdsConsent.h"

namespace platform
{

const char* ConsentTypeName(ConsentTypes type)
{
    switch (type)
    {
        case ConsentTypes::ManagedCMPGoogle:
            return "ManagedCMPGoogle";
        case ConsentTypes::ManagedCMPOgury:
            return "ManagedCMPOgury";
        case ConsentTypes::Simple:
            return "Simple";
        case ConsentTypes::Vendor:
            return "Vendor";
        case ConsentTypes::None:
            return "None";
    }
    return "None";
}

}  // namespace platform
