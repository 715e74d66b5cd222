/*
 * A fixed-size table of screen rectangles, each with a command, an optional label and a pair of
 * ids that says at which host cursor position it reacts. The used entries are the first m_count
 * slots without gaps, and an entry's position also determines its hot key id. The two callbacks
 * have to be set before labels are, or the keys are noted in the entries but registered nowhere.
 */
#pragma once

#include "CellRect.h"

#include <QByteArray>
#include <array>
#include <functional>

// One clickable rectangle of screen cells.
struct HotSpot
{
    QByteArray command;
    int left = 0;
    int top = 0;
    // The right and bottom edges lie just past the last cell: left 7 and right 9 cover columns 7
    // and 8.
    int right = 0;
    int bottom = 0;
    // Both ids at -1 let the hot spot react wherever the host cursor is.
    int idColumn = -1;
    int idRow = -1;
    int valid = 0;
    QByteArray label;
    // At 0 the searches by id, label and text pass over the entry, while IndexAt and RectAt still
    // find it.
    int enabled = 0;
    int kind = 6;
    QByteArray picture;
    int hotKeyNumber = 0;
    // 0 means that no hot key is held.
    int hotKeyChar = 0;

    CellRect rect() const { return {left, top, right, bottom}; }
};

// The document's table of up to 200 hot spots, in the order they were added.
// The first entry whose rectangle contains a cell answers the cell queries.
class CHotSpotList
{
public:
    static constexpr int MaxEntries = 200;
    // A hot key's id is this plus the entry's index, so the ids run from 1000 to 1199.
    static constexpr int HotKeyBase = 1000;

    // Alt+character hot keys of labels go through these (the main window
    // registers them); unset, nothing is registered.
    std::function<void(int id, int character)> registerHotKey;
    std::function<void(int id)> unregisterHotKey;

    // Returns 1 when the hot spot was added, 0 for an all-zero rectangle or a full table.
    int Add(int left, int top, int right, int bottom, int idColumn, int idRow,
            const QByteArray& command, const QByteArray& label, int enabled,
            const QByteArray& picture);
    int AddHotSpot(int left, int top, int right, int bottom, int idColumn, int idRow,
                   const QByteArray& command, const QByteArray& label, int enabled,
                   const QByteArray& picture)
    {
        return Add(left, top, right, bottom, idColumn, idRow, command, label, enabled, picture);
    }
    bool RemoveInRect(CellRect rect);
    void RemoveAll();
    void MoveRect(CellRect source, CellRect destination, bool keepSource);
    void ReplaceIds(int oldColumn, int oldRow, int newColumn, int newRow);
    void CopyFrom(const CHotSpotList& other);

    int IndexAt(int col, int row) const;
    bool IsHotSpotAt(int col, int row) const { return IndexAt(col, row) >= 0; }
    const HotSpot* RectAt(int col, int row) const;
    const HotSpot* FindAt(int col, int row, int idColumn, int idRow) const;
    const QByteArray* LabelAt(int col, int row) const;
    int GetKindAt(int col, int row) const;
    void SetKindAt(int col, int row, int kind);
    void SetEnabledAt(int col, int row, int enabled);
    int GetHotKeyAt(int col, int row) const;
    QByteArray PictureAt(int col, int row) const;
    void GetIds(int index, int& idColumn, int& idRow) const;
    bool SameHotSpot(int col1, int row1, int col2, int row2) const;
    int GetCount() const { return m_count; }
    // Takes no bad index: it must be from 0 to GetCount() - 1.
    const HotSpot& At(int index) const { return m_entries[index]; }
    HotSpot& At(int index) { return m_entries[index]; }

    const HotSpot* FindByText(int idColumn, int idRow, const QByteArray& text) const;
    const HotSpot* FindByTextNoCase(int idColumn, int idRow, const QByteArray& text,
                                    bool lower) const;

    void SetLabel(int index, const QByteArray& text);
    void SetLabelAt(int col, int row, const QByteArray& text);
    void UnregisterHotKeyAt(int index);
    void UnregisterAllHotKeys();

private:
    // Shifts the later entries down by one, so a loop that calls it must look at the same index
    // again.
    void RemoveAtIndex(int index);

    std::array<HotSpot, MaxEntries> m_entries;
    int m_count = 0;
};
