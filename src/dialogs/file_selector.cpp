// Placeholder until the file selector lands: behaves as if the user cancelled.
#include "dialogs/file_selector.h"

std::string SelectFile(const std::string& /*mask*/, const std::string& /*title*/) {
    return std::string(255, '\0');
}
