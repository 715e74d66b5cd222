#pragma once

#include <QString>

// The DRG grouper library, loaded from an absolute path and unloaded with
// this object. Its one export takes the output buffers a, b, c and d and the
// zero-terminated input line.
class GrouperLibrary
{
public:
    using RecordFunction = int (*)(char* a, char* line, char* b, char* c, char* d);

    GrouperLibrary() = default;
    GrouperLibrary(const GrouperLibrary&) = delete;
    GrouperLibrary& operator=(const GrouperLibrary&) = delete;
    ~GrouperLibrary();

    // False with the message to show when the path is not absolute, the
    // library cannot be loaded or lacks process_record_v201.
    bool Load(const QString& path, QString& message);
    RecordFunction processRecord() const { return m_processRecord; }

private:
    void* m_handle = nullptr;
    RecordFunction m_processRecord = nullptr;
};
