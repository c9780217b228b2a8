// Reading the host name with a terminator that is always there, for the framework's own users.
#pragma once

#include <string>

namespace ORN::detail {

// The host name from gethostname; false (errno set) when it cannot be read.
bool readHostName(std::string& out);

}  // namespace ORN::detail
