#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;

// The About box: the version, the product line, the notices of the outside
// works the suite uses, and the switch of the map traffic log for this run.
class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IdOk = 1, IdVersion = 1334, IdNotices = 1390, IdProduct = 1391, IdDebugLog = 1400 };

    // logging: the traffic log's state; onLogging runs when the box is ticked or cleared.
    CAboutDlg(bool logging, std::function<void(bool)> onLogging, QWidget* parent = nullptr);

    static QString versionText();
    static QString noticesText();

private:
    void OnDebugLog();

    QCheckBox* m_debugLog;
    std::function<void(bool)> m_onLogging;
};

// The text shown when the traffic log is switched on.
QString TrafficLogNotice(const QString& folder, qint64 pid);
