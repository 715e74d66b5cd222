/*
 * Translates XList column types and justifications between integer codes and texts. A code is the
 * text's position in its list, so reordering a list changes what existing codes mean.
 */
#include "XColumnCodes.h"

namespace {

const QStringList& TypeTexts()
{
    static const QStringList texts{QStringLiteral("Label"),     QStringLiteral("Combo Box"),
                                   QStringLiteral("Check Box"), QStringLiteral("Edit Control"),
                                   QStringLiteral("Image"),     QStringLiteral("Date/Time")};
    return texts;
}

} // namespace

QStringList XColumnJustifications()
{
    return {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("center")};
}

QString XColumnTypeText(int type)
{
    return type >= 0 && type < TypeTexts().size() ? TypeTexts()[type] : TypeTexts()[0];
}

QString XColumnJustifyText(int justify)
{
    return justify == 1 || justify == 2 ? XColumnJustifications()[justify] : XColumnJustifications()[0];
}

int XColumnTypeFromText(const QString& text)
{
    // indexOf gives -1 for an unknown text, which is raised to 0, the code of "Label".
    return std::max<int>(0, int(TypeTexts().indexOf(text)));
}

int XColumnJustifyFromText(const QString& text)
{
    return std::max<int>(0, int(XColumnJustifications().indexOf(text)));
}

// Positions here are not type codes: "Date/Time" is at 4 but has code 5, because "Image" is left
// out. Convert through the text.
QStringList OfferedXColumnTypes()
{
    return {QStringLiteral("Label"), QStringLiteral("Combo Box"), QStringLiteral("Check Box"),
            QStringLiteral("Edit Control"), QStringLiteral("Date/Time")};
}
