#pragma once

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

// The transfer progress window (template 137) that the host file transfer
// and the secure copy share: the file text 1005, the progress bar 1004, the
// percentage text 1006 and Cancel; each control's objectName is its id.
struct TransferWindowControls
{
    enum ControlId { IdCancel = 2, ProgressBarId = 1004, FileTextId = 1005, PercentTextId = 1006 };

    QLabel* fileText = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* percentText = nullptr;
    QPushButton* cancel = nullptr;
};

// Builds the controls into the (modeless) dialog.
TransferWindowControls BuildTransferWindow(QDialog& dialog);
