#pragma once

#include "HalvaneDoc.h"
#include "HalvaneView.h"
#include "RecordingConnection.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A session document with a connection and its shown terminal view.
struct ViewFixture
{
    // profile: the view's INI file (none: defaults, nothing written).
    explicit ViewFixture(int stationFunction = 0, bool withConnection = true,
                         IniFile* profile = nullptr)
        : doc(stationFunction)
    {
        if (withConnection) {
            doc.setConnection(&connection);
            doc.OnConnectionWritable();
        }
        view = std::make_unique<CHalvaneView>(&doc, profile);
        view->resize(view->cellGeometry().gridSize());
        view->show();
        Paint();
    }

    // Host bytes, then the repaint that the timer would do.
    void Feed(const QByteArray& bytes)
    {
        doc.ProcessHostData(bytes);
        Paint();
    }
    void Paint() { view->RepaintChanged(); }
    QImage Shot() { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect Cell(int col, int row) const { return view->cellGeometry().CellRectToPixels({col, row, col + 1, row + 1}); }

    static QString OutputDir()
    {
        const QString dir = QStringLiteral(BP_BINARY_DIR "/test-output/terminalview");
        QDir().mkpath(dir);
        return dir;
    }
    void Save(const QString& name) { Shot().save(OutputDir() + "/" + name + ".png"); }

    bool dropped() const { return log.calls.contains("drop"); }

    CHalvaneDoc doc;
    CallLog log;
    RecordingConnection connection{log};
    std::unique_ptr<CHalvaneView> view;
};

// ESC = row col: the cursor to a host row (1-based in 25th-line mode) and
// column (0-based).
inline QByteArray At(int row, int col)
{
    return QByteArray("\x1b=") + char(32 + row - 1) + char(32 + col);
}

inline QByteArray Attr(char code)
{
    return QByteArray("\x1bG") + code;
}
