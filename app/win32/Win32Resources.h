#pragma once
// The identifiers of the program's resources (korvel-qr.rc), shared by the resource script
// and the code: plain macros, as the resource compiler reads them.
#define KORVEL_PROGRAM_ICON 1
