#pragma once

#include "ScreenMapFile.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace localedit {

// "Picture Info" (dialog 198): a picture's file, whether it covers the
// display data and its transparent colour. "Delete" ends it with
// DeleteResult.
class CPictureDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DialogId = 198;
    static constexpr int DeleteResult = 112;

    explicit CPictureDlg(const ScreenMapPicture& picture, QWidget* parent = nullptr);

    ScreenMapPicture picture() const;
    // OK with an empty file name asks first; No keeps the dialog open.
    void accept() override;

private:
    void UpdateEnabling();

    ScreenMapPicture m_picture;
    QLineEdit* m_file;
    QCheckBox* m_covers;
    QCheckBox* m_transparent;
    QSpinBox* m_colour[3];
};

} // namespace localedit
