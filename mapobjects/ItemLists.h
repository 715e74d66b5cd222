#pragma once

#include <QByteArrayList>

// The items of a host text: each line ended by a line feed is one item;
// a last piece without its line feed is dropped.
QByteArrayList ItemsOfText(const QByteArray& text);
// The first item equal to text without regard to case; -1 when none.
int FindItemNoCase(const QByteArrayList& items, const QByteArray& text);
// The first item equal to text with the same case; -1 when none.
int FindItemExact(const QByteArrayList& items, const QByteArray& text);
