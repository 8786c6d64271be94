// Any bytes load as 25 pot values, and the file saved from them loads as the
// same values again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "PotValuesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PotValues loaded = PotValuesFromBytes({data, size});
    const std::string text = PotValuesText(loaded);
    FUZZ_CHECK(text.size() >= 75 && text.size() <= 125);
    const PotValues reloaded = PotValuesFromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    for (int pot = 0; pot < POT_COUNT; ++pot)
        FUZZ_CHECK(reloaded.wiper[pot] == loaded.wiper[pot]);
    return 0;
}
