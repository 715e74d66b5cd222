#pragma once

#include <QString>
#include <QStringList>

// Texts of the XList column types and justifications.
QString XColumnTypeText(int type);
QString XColumnJustifyText(int justify);
// Codes from the texts; a text in neither table gives 0.
int XColumnTypeFromText(const QString& text);
int XColumnJustifyFromText(const QString& text);
// The types offered for choice ("Image" is never offered).
QStringList OfferedXColumnTypes();
QStringList XColumnJustifications();
