#pragma once
// Device models on which advertisements stay off. The model code comes from the device ("android.os.Build"
// DEVICE, through the Java seam), upper-cased and read once per process; it matches an entry only exactly.
#include <array>
#include <string>

class Blacklist {
public:
    static constexpr std::array<const char*, 10> BalckList{
        "U500", "7305X", "MMH61M", "P731F30", "FIJI", "BALI", "P731F50", "HWDRA-MG", "HWMRD-M1", "P932F50"};

    // The device's upper-cased model code; read on first use and kept. A failure of the Java side propagates
    // and nothing is kept, so a later call reads again.
    static const std::string& device();
    static bool Has();
};
