#pragma once

#include "ScreenMapFile.h"

#include <HalvaneDoc.h>

#include <QString>
#include <functional>

// The document of the local screen editor: a session document whose output
// never reaches a host. Every byte it would send is typed into its own
// screen, and the screen is kept in a screen file (ScreenMapFile) that the
// terminal can replay.
class CLocalEditDoc : public CHalvaneDoc
{
    Q_OBJECT

public:
    // Background choices, as the properties dialog numbers its buttons.
    static constexpr int BackgroundDefault = 1131;
    static constexpr int BackgroundYes = 1132;
    static constexpr int BackgroundNo = 1133;
    // Cursor choices of the screen.
    static constexpr int CursorOn = 0;
    static constexpr int CursorOff = 1;
    static constexpr int CursorNoChange = 2;
    // Directions of StepToGlyph.
    enum Direction { Right = 0, Down = 1, Left = 2, Up = 3 };
    // Commands of the document.
    static constexpr int SaveAndQuitCommand = 32823;
    static constexpr int PropertiesCommand = 32824;

    explicit CLocalEditDoc(QObject* parent = nullptr);

    // Loads a screen file: the header, then the rest through the host-data
    // processor in pieces of at most 100 bytes. False when the file cannot
    // be read (the document then keeps no path).
    bool OnOpenDocument(const QString& path);
    // Writes the screen file to the document's path; false (with
    // saveError() telling why) when it could not be written. Without a path
    // nothing is written and the result is true.
    bool OnCloseDocument();
    // Where a screen that was not loaded from a file is saved.
    void SetPathName(const QString& path) { m_path = path; }
    const QByteArray& saveError() const { return m_saveError; }

    // Output typed into the screen.
    int Send(const QByteArray& text, bool force = false, bool noCapture = false) override;
    int SendChar(unsigned char c, bool force = false, bool noCapture = false) override;
    int SendBytes(const char* buffer, int length, bool force = false,
                  bool noCapture = false) override;
    virtual int FeedBytes(const char* buffer, int length, bool force = false,
                          bool noCapture = false);

    void RefreshToolbarHotSpots() override {}
    void SetScreenFeature() override;
    void SetBackgroundFile(const QByteArray& name) override;
    void ApplyHelpTarget(const QByteArray& text, int flags) override;

    // Moves the cursor in the direction until it stands on the first cell
    // of a character, passing attribute cells and the covered cells of
    // enlarged characters.
    void StepToGlyph(int direction);
    // Moves (or copies) the text-size zones within source by the offset
    // between the two rectangles.
    void MoveTextSizeZones(CellRect source, CellRect destination, bool copy);
    // Takes over another editor document's screen (undo snapshots); the
    // cells that change are marked for repainting.
    void CopyScreenFrom(const CLocalEditDoc& other);

    // Command 32823: saves the screen and asks to close the editor; false
    // (nothing closes) when the save failed.
    bool OnSaveAndQuit();

    // The view's part of the screen file; unset, the file carries none.
    std::function<ScreenMapViewData()> viewData;

    QByteArray header;
    int backgroundMode = BackgroundDefault;
    QByteArray backgroundFile;
    int cursorMode = CursorNoChange;
    int helpOption = 0;
    QByteArray helpText;

signals:
    void closeRequested();

private:
    // One step of StepToGlyph, wrapping at the screen's edges.
    void StepOnce(int direction);
    bool IsGlyphStart(int col, int row) const;
    // Moves the cursor to the character cell of the text-size block it
    // stands in.
    void MoveToZoneCell();

    QString m_path;
    QByteArray m_saveError;
};
