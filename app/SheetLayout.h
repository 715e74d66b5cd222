#pragma once

class QDialog;
class QTabWidget;

// An option sheet: its pages above, OK and Cancel below.
void LayOutSheet(QDialog& sheet, QTabWidget* pages);
