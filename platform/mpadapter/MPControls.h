// Internal to mpadapter: the machine controls its stand-ins share.
#pragma once

namespace mpadapter {

// A control of the form {"refuse": true, "result": n} at a JSON pointer of the machine: the code
// a refused call returns (n, or 1 when n is absent, 0 or no int), or 0 when the call goes ahead.
// A control of the wrong type is logged as an error and its default taken.
int refusal(const char* pointer);

}  // namespace mpadapter
