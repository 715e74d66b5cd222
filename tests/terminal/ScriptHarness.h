#pragma once

#include <QByteArray>
#include <QString>

// Runs a terminal script (tests/data/terminal/*.script): one command per
// line, each failure reported with the file and line. Commands:
//   RESET [rows cols]     a fresh document (25th-line mode), connected
//   RESET80 / STATION n / NOSTATUSLINE   fresh documents of other kinds
//   PUSH "bytes"          host bytes in (escapes \e \r \n \t \b \0 \\ \" \xHH)
//   RESUME                processing without data
//   PAUSE / UNPAUSE       the user's Ctrl+S and Ctrl+Q
//   SET name value        document or fake switches (see SetSwitch)
//   HOT 0xNN              the fake view treats the attribute as hot
//   ZONE l,t,r,b size     AddTextSizeZone
//   HOTSPOT l,t,r,b idc,idr "command" ["label"]
//   CLICK col,row         OnScreenClick then OnToolbarClick
//   CLEARCHANGED          clears every changed flag
// Checks (each names what it compares):
//   ?cursor row,col   ?row n "text"   ?cell row,col char,attr   ?changed row,col 0|1
//   ?reply "bytes"    (all sent since the last ?reply)   ?pending "bytes"
//   ?calls "a | b"    (every fake call since the last ?calls)
//   ?region top,bottom   ?cols n   ?value name n   ?text name "bytes"
//   ?zone col,row size   ?format col,row format,originCol,originRow,zoneCol,zoneRow
//   ?hotspots n   ?enabled col,row 0|1
void RunTerminalScript(const QString& path);
