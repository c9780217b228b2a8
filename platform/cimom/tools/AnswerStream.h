// Where orncim writes its answers: apart from what plug-ins and libraries print to standard output.
#pragma once

#include <iosfwd>

namespace orncim {

// Keeps a copy of the standard output the process was started with for the answers and points
// standard output at standard error, so that what a plug-in or library prints there never lands
// among the answers (every --json answer parses). Gives the stream of the answers; without a
// standard output to copy, std::cout. Called once, before any plug-in is loaded.
std::ostream& answerStream();

}  // namespace orncim
