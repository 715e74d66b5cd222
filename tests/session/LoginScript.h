#pragma once

#include <QString>

// Runs a login script (tests/data/session/*.script) against the login
// automation with a recording connection and a clock the script moves; each
// failure names the file and line. Commands:
//   case NAME                  a fresh document, connected, and automation
//   start MODE [quiet] [modem] [nowindow] [disconnected]
//         [name="..."] [password="..."] [dialup="..."]    StartAutoLogin
//   host "bytes"               host bytes in (escapes \r \n \t \e \0 \\ \" \xHH)
//   tick [N]                   N ticks (default 1) of the status window's timer
//   closewindow                the user destroys the status window
//   elapse MS                  the clock moves on, due timers fire
//   cancel                     the status window's Cancel
//   connected 0|1              the document's connected flag
//   attach                     the recording connection again, connected
//   printing 0|1               a pass-through print job is open
//   alts                       Alt+S of the terminal view (FeedSlavePrintKey)
//   changepw "old" "new"       the next Change Password dialog is answered so
// Checks:
//   ?sent "bytes"              everything sent since the last ?sent
//   ?status "text"             every status text since the last ?status, "|"-joined
//   ?caption "text"            ?pending "bytes"
//   ?calls "a | b"             the session's calls since the last ?calls
//   ?dialogs "a | b"           the dialogs shown since the last ?dialogs
//   ?password "bytes"          the session's login password
//   ?boxes "text"              message boxes since the last ?boxes, "|"-joined
//   ?flag NAME 0|1             complete, usersent, failed, running, window, cancelhidden,
//                              armed, newsent (the new password went out confirmed)
//   ?row N "text"              the start of screen row N
void RunLoginRulesScript(const QString& path);
