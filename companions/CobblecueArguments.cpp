#include "CobblecueArguments.h"

CobblecueArguments CobblecueArguments::Parse(const QStringList& arguments)
{
    CobblecueArguments parsed;
    if (arguments.isEmpty())
        return parsed;
    parsed.document = arguments.at(0);
    QStringList rest = arguments.mid(1);
    if (!rest.isEmpty()) {
        const QString& word = rest.first();
        if (word == QLatin1String("EIS"))
            parsed.mode = Mode::Eis;
        else if (word == QLatin1String("OPENFILE"))
            parsed.mode = Mode::OpenFile;
        else if (word == QLatin1String("NOWAIT"))
            parsed.mode = Mode::NoWait;
        if (parsed.mode != Mode::Wait)
            rest.removeFirst();
    }
    parsed.extras = rest;
    return parsed;
}

QStringList CobblecueArguments::passedExtras() const
{
    return extras.join(QString()).size() > 1 ? extras : QStringList();
}
