#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

struct AdjustValues
{
    int brightness = 0;
    int contrast = 0;
    int sharpness = 0;
    bool operator==(const AdjustValues&) const = default;
};

// Dialog 131 "Adjust Image": brightness, contrast and sharpness from -1000
// to 1000, previewed on the current page or applied on request.
class CAdjustImageDlg : public QDialog
{
    Q_OBJECT
public:
    using PageApplier = std::function<void(const AdjustValues&)>;
    CAdjustImageDlg(const AdjustValues& start, PageApplier applyToPage, QWidget* parent = nullptr);

    // The edited values; after Cancel the starting values.
    AdjustValues values() const;
    bool applyToScanned() const;
    bool applyToFuture() const;

    void done(int result) override;

private:
    void editChanged(bool fromSlider);
    void previewToggled(bool on);

    AdjustValues m_start;
    PageApplier m_apply;
    QSlider* m_sliders[3];
    QLineEdit* m_edits[3];
    QCheckBox* m_preview;
    QPushButton* m_applyButton;
    QPushButton* m_reset;
    QCheckBox* m_toScanned;
    QCheckBox* m_toFuture;
    bool m_sliderMoving = false;
};
