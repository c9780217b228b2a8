// The SNIA HBA API's records and calls as Debian's <hbaapi.h> declares them; that header uses
// struct tm without declaring it.
#pragma once

#include <time.h>

#include <hbaapi.h>
