#include "ui/main/start_options.h"

namespace ui {

StartFiles DecideStartFiles(const std::vector<std::string> &arguments,
                            const std::string &autosaveFileName)
{
    if (arguments.empty())
        return {autosaveFileName, {}};
    if (arguments.front() == "-")
        return {};
    return {arguments.front(), arguments.front()};
}

} // namespace ui
