/* The CSMI layouts compile as plain C, with the same sizes there. */
#include "csmi/CsmiLayouts.h"

int main(void) {
    return sizeof(CSMI_SAS_PHY_INFO_BUFFER) == 2072 && CSMI_SSP_BUFFER_SIZE(116) == 480 ? 0 : 1;
}
