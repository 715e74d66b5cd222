#pragma once

#include <QByteArray>

// What some kinds of map object can do beyond what every object does: the
// host's object commands ask an object for the capability a command needs
// (dynamic_cast) and leave objects without it alone. Objects are never
// deleted through these interfaces.

// Takes a choice by its text: a list or combo item, a tree key, a tab
// page, a caret position.
class IStringSelection
{
public:
    virtual void SelectString(const QByteArray& text) = 0;

protected:
    ~IStringSelection() = default;
};

// Takes the current selection by number: an item, a page, a check state,
// a caret position.
class ICurrentSelection
{
public:
    virtual void SetCurSel(int value) = 0;

protected:
    ~ICurrentSelection() = default;
};

// Selects or deselects single items, by text or by index (-1: all).
class IItemSelection
{
public:
    virtual void SelectItem(const QByteArray& text, int on) = 0;
    virtual void SetSel(int index, int on) = 0;

protected:
    ~IItemSelection() = default;
};

// Adds an item at a position and deletes one by position or text.
class IItemList
{
public:
    virtual void AddItem(int position, const QByteArray& text) = 0;
    virtual void DeleteItem(int position, const QByteArray& text) = 0;

protected:
    ~IItemList() = default;
};

// Rows of cells the host fills: one cell's text, and the last row shown.
class IRowCells
{
public:
    virtual void SetCellText(const QByteArray& text) = 0;
    virtual void ScrollToBottom() = 0;

protected:
    ~IRowCells() = default;
};

// Cells the host colours, marks and gives combo items.
class ICellFormats
{
public:
    virtual void SetCellColors(const QByteArray& text) = 0;
    virtual void SetCellAttribute(const QByteArray& text) = 0;
    virtual void SetCellCombo(const QByteArray& text) = 0;

protected:
    ~ICellFormats() = default;
};

// An input field's rules: read-only, and the mask its input follows.
class IInputRules
{
public:
    virtual void SetReadOnly(int on) = 0;
    virtual void SetInputMask(const QByteArray& text) = 0;

protected:
    ~IInputRules() = default;
};

// A value the user may have changed since the host last set it.
class IModifiedFlag
{
public:
    virtual void SetModified(int on) = 0;

protected:
    ~IModifiedFlag() = default;
};

// Shows HTML the host sends, with the one-digit mode sent before it.
class IHtmlContent
{
public:
    virtual void SetHtml(int mode, const QByteArray& text) = 0;

protected:
    ~IHtmlContent() = default;
};
