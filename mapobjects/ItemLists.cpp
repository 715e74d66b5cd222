/*
 * Cuts a text into line items and looks items up by linear search.
 */
#include "ItemLists.h"

QByteArrayList ItemsOfText(const QByteArray& text)
{
    QByteArrayList items = text.split('\n');
    // Even an empty text splits into one piece, so this has one to remove.
    items.removeLast(); // the piece after the last line feed
    return items;
}

int FindItemNoCase(const QByteArrayList& items, const QByteArray& text)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int FindItemExact(const QByteArrayList& items, const QByteArray& text)
{
    return int(items.indexOf(text));
}
