// libFuzzer's entry point; TAILHOP_FUZZ_BODY names the body it drives.
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::TAILHOP_FUZZ_BODY(data, size);
}
