// The standard English descriptions of the display result codes, which the log shows when
// the display cannot be set up.
#pragma once

#include "platform/display_result_code.h"

namespace sw::media {

// The description of a code; "Unrecognized Error" for a code outside the table.
const char* DisplayResultText(platform::DisplayResult code);

}  // namespace sw::media
