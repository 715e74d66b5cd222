#pragma once

#include <QDialog>

class QListWidget;

// The choice of the scanner to scan from, among the backend's sources.
class CSelectSourceDlg : public QDialog
{
    Q_OBJECT
public:
    CSelectSourceDlg(const QStringList& sources, const QString& current, QWidget* parent = nullptr);
    QString source() const;

private:
    QListWidget* m_list;
};
