#pragma once
// Line 25: the error box, the warning boxes, the file error that ends the run, and the
// file-in-use notice. Each message step saves line 25, clears it, shows its text, waits, and
// then puts back what line 25 showed before (normally the function-key bar), so a caller never
// redraws its key bar after a message. Messages are cut or padded to 25 characters (MSG-TEXT).
// The one-character accept of a box ends on any key that ends a field (Enter, Esc, F1-F10, ...),
// so the operator is never held by a key the box does not expect.
// The beep lasts env.beepLength x 50 milliseconds (platform/env.h).

#include <string_view>

#include "platform/env.h"
#include "platform/file_status.h"
#include "platform/keys.h"

namespace qrv {

// 900-ERR-1: "**** ERROR!! " + message (25 characters) + "****." at 2502,
// "PRESS ENTER TO CONTINUE." at 2547, a beep, a one-character accept at 2571 ended with Enter.
void err900(Env& env, std::string_view message);

// A notice longer than MSG-TEXT ("CHECK FORM 3 NOT INSTALLED"): the text at 2502 (44
// characters at most), "PRESS ENTER TO CONTINUE." at 2547, a beep, a one-character accept at 2571.
void notice(Env& env, std::string_view text);

// 902-ERR-1: the warning box; answers the key number of the key that ended it.
int err902(Env& env, std::string_view message);

// The warning box of a confirmation that any other key abandons (void and delete): "PRESS ANY
// KEY TO ABORT ." in place of "PRESS ENTER TO CONTINUE.", a beep, and one key read at 2573;
// answers that key, whatever it is (Alt-F6 included).
Key confirm902(Env& env, std::string_view message);

// A question on line 25 that one key answers (the F6 that confirms a delete): `text` at 2502
// in the highlight attribute, the cursor at 2547, one key read; line 25 is then put back.
// Answers the key, whatever it is.
Key promptKey(Env& env, std::string_view text);

// 890-WARN-1 (905-WARN-1 in the transaction programs): the Esc warning; answers the key number
// of the key that ended it (1 = Esc again).
int warn890(Env& env);

// 999-ABORT: "*** FILE " + file name + " ERROR #" + status, waits for Enter and ends the run
// (throws RunEnded). Control does not go back to the menu.
[[noreturn]] void abort999(Env& env, std::string_view fileName, FileStatus status);

// "File in use - please wait. " at 2501, shown while an open waits for a file held by another.
void showFileInUse(Env& env);

// 9987-BEEP: BEEP(2000, LP-BEEP-LEN x 50); the beep length digit comes from LINK-PARMS.
void beep9987(Env& env, int beepLengthDigit);
// 9987-BEEP with env.beepLength.
void beep9987(Env& env);

}  // namespace qrv
