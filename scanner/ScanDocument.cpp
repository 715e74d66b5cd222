/*
 * Keeps one document's pages, fills them from a scan or a file, and writes them out. A scan is
 * beginScan, then addScannedImage for each image, then endScan; load replaces the whole list
 * instead. Zoom and adjustments are kept beside the bitmap and applied by encodedAsSeen when a
 * page is saved or measured. Measuring runs on pool threads with a copy of the page, and the
 * result returns to storeSize as a queued call, so the page list stays with the object's own
 * thread.
 */
#include "ScanDocument.h"

#include "CsdFile.h"
#include "PageImage.h"
#include "PageStamp.h"
#include "ScanSettings.h"
#include "ViewRules.h"

#include <Cp1252.h>

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace {

// Gives the page's encoded bytes, or nothing when encoding fails. The stamp is drawn after scaling
// and adjusting, so neither alters it, and it is given the time of this call, not of the scan.
std::optional<QByteArray> encodedAsSeen(const ScanPage& page, ColourPageFormat format,
                                        const StampOptions& stamp)
{
    QImage seen = pageAsSeen(page.bitmap, page.zoom, page.sharpness, page.brightness, page.contrast);
    if (!stamp.text.isEmpty())
        seen = stamped(seen, stampLine(QDateTime::currentDateTime(), stamp.text), stamp.transparent);
    return encodePageImage(seen, format);
}

} // namespace

ScanDocument::ScanDocument(QObject* parent) : QObject(parent)
{
    m_defaultBrightness = ScanSettings::readInt("Settings", "Default Brightness", 0);
    m_defaultContrast = ScanSettings::readInt("Settings", "Default Contrast", 0);
    m_defaultSharpness = ScanSettings::readInt("Settings", "Default Sharpness", 0);
    m_defaultZoom = std::clamp(ScanSettings::readInt("Settings", "Default Zoom", 100),
                               ViewRules::kMinZoom, ViewRules::kMaxZoom);
    m_source = ScanSettings::readString("Settings", "Source");
    m_duplexType = ScanSettings::readInt("Settings", "Duplex Type", 1);
    // Every value but JPEG, in any letter case, means PNG, a missing one included.
    m_colourFormat = ScanSettings::readString("Settings", "Color Page Format")
                             .compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0
                         ? ColourPageFormat::Jpeg
                         : ColourPageFormat::Png;
}

ScanDocument::~ScanDocument()
{
    // Workers capture this object, so they must finish before its members go. Default zoom and
    // colour format are not written below because their setters save at once.
    waitForSizeWorkers();
    ScanSettings::writeInt("Settings", "Default Brightness", m_defaultBrightness);
    ScanSettings::writeInt("Settings", "Default Contrast", m_defaultContrast);
    ScanSettings::writeInt("Settings", "Default Sharpness", m_defaultSharpness);
    ScanSettings::writeString("Settings", "Source", m_source);
    ScanSettings::writeInt("Settings", "Duplex Type", m_duplexType);
}

const ScanPage* ScanDocument::page(int index) const
{
    return index >= 0 && index < pageCount() ? &m_pages[size_t(index)] : nullptr;
}

ScanPage* ScanDocument::mutablePage(int index)
{
    return index >= 0 && index < pageCount() ? &m_pages[size_t(index)] : nullptr;
}

void ScanDocument::goToPage(int index)
{
    if (index == m_current || index < 0 || index >= pageCount())
        return;
    m_current = index;
    emit titleChanged(windowTitle());
    emit pagesChanged();
}

QString ScanDocument::windowTitle() const
{
    // With no pages the minimum gives "Page 0 of 0"; otherwise index 0 shows as page 1.
    return QStringLiteral("%1 - Page %2 of %3")
        .arg(m_baseTitle)
        .arg(std::min(m_current + 1, pageCount()))
        .arg(pageCount());
}

void ScanDocument::setTitle(const QString& title)
{
    if (m_baseTitle.isEmpty())
        m_baseTitle = title;
    emit titleChanged(windowTitle());
}

void ScanDocument::setModified(bool modified)
{
    if (m_loadedFromFile || modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

// With 5 pages, page number 3 gives m_insertAt 2 and inserts before the third page; 6, or a number
// out of range, gives -1 and appends from index 5.
void ScanDocument::beginScan(int pageNumber, const ScanTemplate& scan)
{
    m_scan = scan;
    m_insertAt = pageNumber >= 1 && pageNumber <= pageCount() ? pageNumber - 1 : -1;
    m_scanFirst = m_insertAt >= 0 ? m_insertAt : pageCount();
    m_pagesOfScan = 0;
}

void ScanDocument::addScannedImage(const QImage& image)
{
    ScanPage page;
    page.id = m_nextPageId++;
    page.sizeIndex = m_scan.sizeIndex;
    page.colourMode = m_scan.colourMode;
    page.resolution = m_scan.resolution;
    page.sharpness = m_defaultSharpness;
    page.brightness = m_defaultBrightness;
    page.contrast = m_defaultContrast;
    page.bitmap = pageImageForMode(image, m_scan.colourMode);
    int index = pageCount();
    if (m_insertAt >= 0) {
        // Later images of the scan go before the same old page.
        index = m_insertAt + m_pagesOfScan;
        // With m_insertAt 2 the first image lands at 2 and the second at 3, pushing the old page
        // from 2 to 4.
        m_pages.insert(m_pages.begin() + index, std::move(page));
    } else {
        m_pages.push_back(std::move(page));
    }
    ++m_pagesOfScan;
    startSizeWorker(index);
    emit scanPageArrived(m_pagesOfScan);
}

void ScanDocument::endScan(bool cancelled)
{
    if (cancelled && m_pagesOfScan == 0)
        return;
    // An appending scan without pages leaves m_scanFirst one past the end, so it is clamped to the
    // last page, or to 0 in an empty document.
    m_current = std::clamp(m_scanFirst, 0, std::max(0, pageCount() - 1));
    emit titleChanged(windowTitle());
    emit pagesChanged();
    setModified(true);
}

void ScanDocument::deleteCurrentPage()
{
    if (!canDeletePage())
        return;
    // Dropping the request makes storeSize ignore a result still on its way for this page.
    m_sizeRequests.remove(m_pages[size_t(m_current)].id);
    m_pages.erase(m_pages.begin() + m_current);
    // Deleting the last of 3 pages leaves index 2 with count 2, so it steps back to 1.
    if (m_current > 0 && m_current >= pageCount())
        --m_current;
    emit titleChanged(windowTitle());
    emit pagesChanged();
    setModified(true);
    emit sizesChanged();
}

void ScanDocument::pageChanged(int index, bool recomputeSize)
{
    emit pagesChanged();
    setModified(true);
    if (recomputeSize)
        startSizeWorker(index);
}

void ScanDocument::rotateCurrentPage()
{
    ScanPage* page = mutablePage(m_current);
    if (!page)
        return;
    page->bitmap = rotatedQuarter(page->bitmap);
    // The selection was drawn on the old orientation and no longer fits.
    page->crop = QRect();
    pageChanged(m_current, true);
}

void ScanDocument::setCurrentZoom(int zoom)
{
    ScanPage* page = mutablePage(m_current);
    if (!page)
        return;
    page->zoom = std::clamp(zoom, ViewRules::kMinZoom, ViewRules::kMaxZoom);
    page->crop = QRect();
    pageChanged(m_current, true);
}

// The selection is neither saved nor part of the encoded image, so this skips the modified flag
// and the size worker.
void ScanDocument::setCropRect(const QRect& crop)
{
    ScanPage* page = mutablePage(m_current);
    if (!page)
        return;
    page->crop = crop;
    emit pagesChanged();
}

void ScanDocument::cropCurrentPage()
{
    ScanPage* page = mutablePage(m_current);
    if (!page || page->crop.isEmpty())
        return;
    const int height = page->bitmap.height();
    // The selection is in view coordinates at the page's zoom, so it is converted for the bitmap
    // first. It matches that zoom because setCurrentZoom clears the crop.
    const QRect rows = ViewRules::topDownRect(ViewRules::cropTrim(page->crop, page->zoom, height), height);
    page->bitmap = trimmed(page->bitmap, rows);
    page->crop = QRect();
    pageChanged(m_current, true);
}

// The values are kept beside the bitmap, so each change starts from the same pixels and nothing
// accumulates.
void ScanDocument::setAdjustments(int index, int sharpness, int brightness, int contrast)
{
    ScanPage* page = mutablePage(index);
    if (!page)
        return;
    page->sharpness = sharpness;
    page->brightness = brightness;
    page->contrast = contrast;
    pageChanged(index, true);
}

void ScanDocument::setDefaultAdjustments(int sharpness, int brightness, int contrast)
{
    m_defaultSharpness = sharpness;
    m_defaultBrightness = brightness;
    m_defaultContrast = contrast;
}

void ScanDocument::setDefaultZoom(int zoom)
{
    m_defaultZoom = zoom;
    ScanSettings::writeInt("Settings", "Default Zoom", zoom);
}

void ScanDocument::setColourPageFormat(ColourPageFormat format)
{
    m_colourFormat = format;
    ScanSettings::writeString("Settings", "Color Page Format",
                              format == ColourPageFormat::Jpeg ? QStringLiteral("JPEG")
                                                               : QStringLiteral("PNG"));
}

std::optional<QByteArray> ScanDocument::storedImage(const ScanPage& page) const
{
    return encodedAsSeen(page, m_colourFormat, m_stamp);
}

// Encodes all pages before touching the file, so a page that cannot be encoded leaves the old file
// as it was.
bool ScanDocument::save(const QString& path, QString* error)
{
    CsdContents contents;
    contents.title = ToCp1252(m_baseTitle);
    for (const ScanPage& page : m_pages) {
        const std::optional<QByteArray> image = storedImage(page);
        if (!image) {
            *error = QStringLiteral("page %1 cannot be encoded").arg(contents.pages.size() + 1);
            return false;
        }
        contents.pages.append({page.reserved, page.sizeIndex, page.colourMode, page.zoom,
                               page.resolution, *image});
    }
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // keeps the old file too.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeCsd(contents)) < 0 || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    if (!m_loadedFromFile && m_modified) {
        m_modified = false;
        emit modifiedChanged(false);
    }
    return true;
}

bool ScanDocument::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return loadBytes(file.readAll(), error);
}

// Pages are built in a local list and moved in after the last one decodes, so a bad file leaves
// the current pages as they were.
bool ScanDocument::loadBytes(const QByteArray& bytes, QString* error)
{
    const std::optional<CsdContents> contents = readCsd(bytes, error);
    if (!contents)
        return false;
    std::vector<ScanPage> pages;
    pages.reserve(size_t(contents->pages.size()));
    for (const CsdPageRecord& record : contents->pages) {
        const std::optional<QImage> image = decodePageImage(record.image);
        if (!image) {
            *error = QStringLiteral("the image of page %1 cannot be read").arg(pages.size() + 1);
            return false;
        }
        ScanPage page;
        page.id = m_nextPageId++;
        page.reserved = record.reserved;
        page.sizeIndex = record.sizeIndex;
        page.colourMode = record.colourMode;
        // The stored image already carries its stored zoom.
        page.zoom = m_defaultZoom;
        page.initialZoom = m_defaultZoom;
        page.resolution = record.resolution;
        page.bitmap = *image;
        pages.push_back(std::move(page));
    }
    // Requests for the old pages end here: a result already queued finds no entry and is dropped.
    m_sizeWorkers.waitForDone();
    m_sizeRequests.clear();
    m_pages = std::move(pages);
    m_baseTitle = FromCp1252(contents->title);
    m_current = 0;
    m_modified = false;
    m_loadedFromFile = true;
    for (int i = 0; i < pageCount(); ++i)
        startSizeWorker(i);
    emit titleChanged(windowTitle());
    emit pagesChanged();
    return true;
}

void ScanDocument::startSizeWorker(int index)
{
    ScanPage* page = mutablePage(index);
    if (!page)
        return;
    page->compressedSize = 0;
    // If a page changes twice quickly, requests 12 and 13 may both run, but the hash holds 13, so
    // result 12 is dropped whichever finishes first.
    const quint64 generation = ++m_sizeGeneration;
    m_sizeRequests.insert(page->id, generation);
    // The worker has its own copy of the page: the image is shared and
    // never changed in place, so rotating, cropping or deleting the page
    // meanwhile only makes this result stale.
    const ScanPage snapshot = *page;
    const ColourPageFormat format = m_colourFormat;
    m_sizeWorkers.start([this, snapshot, format, generation] {
        const std::optional<QByteArray> bytes = encodedAsSeen(snapshot, format, StampOptions());
        const quint32 size = bytes ? quint32(bytes->size()) : 0;
        // The queued call hands the size to this object's thread, so workers need no lock on
        // m_pages.
        QMetaObject::invokeMethod(
            this, [this, id = snapshot.id, generation, size] { storeSize(id, generation, size); },
            Qt::QueuedConnection);
    });
}

void ScanDocument::storeSize(quint64 pageId, quint64 generation, quint32 size)
{
    // A missing entry reads as 0, which matches no request because generations start at 1. The
    // page is then found by id, since insertions and deletions may have moved its index.
    if (m_sizeRequests.value(pageId) != generation)
        return;
    m_sizeRequests.remove(pageId);
    for (ScanPage& page : m_pages) {
        if (page.id == pageId) {
            page.compressedSize = size;
            emit sizesChanged();
            return;
        }
    }
}

// On return the results are queued but not yet stored; that happens when the event loop next runs.
void ScanDocument::waitForSizeWorkers()
{
    m_sizeWorkers.waitForDone();
}

// With sizes 1200 and 0, a pane already filled gets nothing and can keep its text, while a first
// fill gets a total of 1200. With no pages both numbers are 0.
std::optional<QString> ScanDocument::sizeStatusText(bool paneFilledBefore) const
{
    quint32 total = 0;
    bool anyZero = false;
    for (const ScanPage& page : m_pages) {
        const quint32 size = page.bitmap.isNull() ? 0 : page.compressedSize;
        anyZero = anyZero || size == 0;
        total += size;
    }
    if (paneFilledBefore && anyZero)
        return std::nullopt;
    const ScanPage* shown = currentPage();
    const quint32 current = shown && !shown->bitmap.isNull() ? shown->compressedSize : 0;
    return QStringLiteral("Size page: %1 total: %2").arg(current).arg(total);
}
