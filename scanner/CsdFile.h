#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The scanned document file (.csd): the title line, the page count line,
// then per page five little-endian int32 (reserved, size index, colour mode,
// zoom, resolution), a uint32 length and that many image bytes.
struct CsdPageRecord
{
    qint32 reserved = 0;
    qint32 sizeIndex = 0;
    qint32 colourMode = 0;
    qint32 zoom = 100;
    qint32 resolution = 100;
    QByteArray image;

    bool operator==(const CsdPageRecord&) const = default;
};

struct CsdContents
{
    QByteArray title;
    QList<CsdPageRecord> pages;
};

QByteArray writeCsd(const CsdContents& contents);

// Reads a whole file's bytes. The count and every length are checked
// against what the file holds before anything is allocated; a bad file
// gives nothing and a reason in error.
std::optional<CsdContents> readCsd(const QByteArray& bytes, QString* error);

// True when bytes begin with the compound-file signature D0 CF 11 E0 A1 B1 1A E1.
bool isCompoundFile(const QByteArray& head);
