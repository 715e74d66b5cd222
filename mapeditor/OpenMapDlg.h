#pragma once

#include <QDialog>

class EditorServerLink;
class QLineEdit;

// "Open Map File": the name of the map to open, and Browse... for the map
// chooser.
class COpenMapDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IdOk = 1, IdCancel = 2, IdName = 41137, IdBrowse = 41260 };

    explicit COpenMapDlg(const EditorServerLink& server, QWidget* parent = nullptr);

    QByteArray Name() const;

private:
    void OnBrowse();

    const EditorServerLink& m_server;
    QLineEdit* m_name;
};
