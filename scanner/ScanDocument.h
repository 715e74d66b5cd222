#pragma once

#include "PageCodec.h"
#include "ScanPage.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <optional>
#include <vector>

// What a scan asks for, as the page properties dialog chose it.
struct ScanTemplate
{
    int sizeIndex = 0;
    int colourMode = 0;
    int resolution = 100;
};

// The date stamp of stored pages; empty text for none.
struct StampOptions
{
    QString text;
    bool transparent = false;
};

// The scanned pages of one document, their settings and the document's
// defaults; reads and writes the .csd file and computes each page's stored
// size in the background.
class ScanDocument : public QObject
{
    Q_OBJECT
public:
    explicit ScanDocument(QObject* parent = nullptr);
    ~ScanDocument() override;

    int pageCount() const { return int(m_pages.size()); }
    const ScanPage* page(int index) const;
    const ScanPage* currentPage() const { return page(m_current); }
    int currentIndex() const { return m_current; }

    // Navigation and its enabling rules.
    void goToPage(int index);
    bool canGoFirst() const { return m_current != 0; }
    bool canGoPrevious() const { return m_current > 0; }
    bool canGoNext() const { return m_current < pageCount() - 1; }
    bool canGoLast() const { return m_current + 1 != pageCount(); }

    // "%s - Page %d of %d"; a title given while the base title is empty
    // becomes the base title.
    QString windowTitle() const;
    const QString& baseTitle() const { return m_baseTitle; }
    void setTitle(const QString& title);

    bool isModified() const { return m_modified; }
    // No effect once the pages were read from a file.
    void setModified(bool modified);
    bool isLoadedFromFile() const { return m_loadedFromFile; }
    bool canScan() const { return !m_loadedFromFile; }
    bool canDeletePage() const { return currentPage() && !m_loadedFromFile; }

    // A scan: pages go before the page at pageNumber (1-based; count + 1
    // appends), in the order they arrive.
    void beginScan(int pageNumber, const ScanTemplate& scan);
    void addScannedImage(const QImage& image);
    // Shows the first page of the scan; marks the document modified when
    // pages arrived or the scan was not cancelled.
    void endScan(bool cancelled);
    int pagesOfScan() const { return m_pagesOfScan; }

    // Page commands; each marks the document modified.
    void deleteCurrentPage();
    void rotateCurrentPage();
    void setCurrentZoom(int zoom);
    void setCropRect(const QRect& crop);
    // Trims the current page to its crop rectangle and clears it.
    void cropCurrentPage();
    void setAdjustments(int index, int sharpness, int brightness, int contrast);

    // Defaults, read from the settings when the document is made.
    int defaultSharpness() const { return m_defaultSharpness; }
    int defaultBrightness() const { return m_defaultBrightness; }
    int defaultContrast() const { return m_defaultContrast; }
    void setDefaultAdjustments(int sharpness, int brightness, int contrast);
    int defaultZoom() const { return m_defaultZoom; }
    // Saved as "Default Zoom" at once.
    void setDefaultZoom(int zoom);
    const QString& source() const { return m_source; }
    void setSource(const QString& source) { m_source = source; }
    int duplexType() const { return m_duplexType; }
    void setDuplexType(int type) { m_duplexType = type; }
    ColourPageFormat colourPageFormat() const { return m_colourFormat; }
    void setColourPageFormat(ColourPageFormat format);

    void setStamp(const StampOptions& stamp) { m_stamp = stamp; }

    // The stored form of one page: as seen, stamped when a stamp is set.
    std::optional<QByteArray> storedImage(const ScanPage& page) const;
    bool save(const QString& path, QString* error);
    // Replaces the pages with those of the file; the document then counts as
    // loaded from a file.
    bool load(const QString& path, QString* error);
    bool loadBytes(const QByteArray& bytes, QString* error);

    // Recomputes a page's stored size on a worker; sizesChanged follows.
    void startSizeWorker(int index);
    // Waits for every running size worker (used before closing and by tests).
    void waitForSizeWorkers();
    // "Size page: %u total: %u", or nothing while a page still counts 0
    // after the pane was filled once.
    std::optional<QString> sizeStatusText(bool paneFilledBefore) const;

signals:
    // Pages or the current page changed: views show the page again.
    void pagesChanged();
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    void sizesChanged();
    // A page of the running scan arrived; count pages so far.
    void scanPageArrived(int count);

private:
    ScanPage* mutablePage(int index);
    void pageChanged(int index, bool recomputeSize);
    void storeSize(quint64 pageId, quint64 generation, quint32 size);

    std::vector<ScanPage> m_pages;
    int m_current = 0;
    QString m_baseTitle;
    bool m_modified = false;
    bool m_loadedFromFile = false;

    ScanTemplate m_scan;
    int m_insertAt = -1; // index the scan inserts before; -1 appends
    int m_scanFirst = 0;
    int m_pagesOfScan = 0;

    int m_defaultSharpness = 0;
    int m_defaultBrightness = 0;
    int m_defaultContrast = 0;
    int m_defaultZoom = 100;
    QString m_source;
    int m_duplexType = 1;
    ColourPageFormat m_colourFormat = ColourPageFormat::Png;
    StampOptions m_stamp;

    quint64 m_nextPageId = 1;
    quint64 m_sizeGeneration = 0;
    QHash<quint64, quint64> m_sizeRequests; // page id -> generation of its latest request
    QThreadPool m_sizeWorkers;
};
