#pragma once

#include <QString>
#include <QStringList>

// cobblecue <document> [EIS | OPENFILE | NOWAIT | extra] [extra ...]
struct CobblecueArguments
{
    enum class Mode { Wait, Eis, OpenFile, NoWait };

    QString document;
    Mode mode = Mode::Wait;
    // Arguments for the started program, behind the document.
    QStringList extras;

    // The mode words match exactly, case and all; any other second
    // argument is an extra one.
    static CobblecueArguments Parse(const QStringList& arguments);

    // The extras are passed on only when together they are longer than one
    // character.
    QStringList passedExtras() const;
};
