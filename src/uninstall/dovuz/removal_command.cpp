/*
 * Reads the removal helper's folder from its command line.
 */
#include "uninstall/dovuz/removal_command.h"

#include "uninstall/helper_argument.h"

std::optional<std::wstring> FolderToRemove(const std::wstring& commandLine) {
    const std::wstring argument = CommandLineArgument(commandLine);
    const std::wstring command = kRemovalCommand;
    // A prefix test: the argument must start with the command, blank included, and the rest,
    // possibly empty, is the folder.
    if (argument.rfind(command, 0) != 0)
        return std::nullopt;
    return argument.substr(command.size());
}
