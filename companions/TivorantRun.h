#pragma once

#include "GrouperLibrary.h"

#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// tivorant INFILE OUTFILE: every record of the input through the grouper
// library, one output line each, at most kMaxRecords records.
namespace Tivorant {

inline constexpr int kMaxRecords = 5000;
// The site setting that names the grouper library by its absolute path.
inline constexpr const char* kLibrarySetting = "GrouperLibrary";
inline constexpr const char* kDefaultLibrary = "/usr/lib/brindlepax/grouper.so";

using Report = std::function<void(const QString& message)>;

// Groups the records of input into output. Returns false when the output
// could not be written. Lines left unread after the last record and texts
// cut to their buffer sizes are reported.
bool GroupRecords(GrouperLibrary::RecordFunction function, QIODevice& input, QIODevice& output,
                  const Report& report);

// The whole run: arguments, library from the site setting, files. Returns
// the exit code: 0 when every record was grouped and written, 1 otherwise.
int Run(const QStringList& arguments, const Report& report);

} // namespace Tivorant
