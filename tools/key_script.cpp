#include "key_script.h"

bool ParseKeyScript(std::string_view script, std::vector<std::uint8_t>& bytes)
{
    for (const char c : script) {
        switch (c) {
        case 'R': bytes.insert(bytes.end(), {0, 77}); break;
        case 'L': bytes.insert(bytes.end(), {0, 75}); break;
        case 'U': bytes.insert(bytes.end(), {0, 72}); break;
        case 'D': bytes.insert(bytes.end(), {0, 80}); break;
        case 'X': bytes.insert(bytes.end(), {0, 83}); break;
        case 'S': bytes.push_back(32); break;
        case 'E': bytes.push_back(13); break;
        case 'Q': bytes.push_back(27); break;
        case ' ': break;
        default: return false;
        }
    }
    return true;
}
