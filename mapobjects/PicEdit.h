#pragma once

#include <QLineEdit>

#include "PictureClause.h"

class IMapView;

// Checks a picture clause and shows each fault in a message box ("ID %d: "
// in front when a window is given, which then follows the clause). TRUE
// when the clause has no fault.
class CPicEdit;
bool ParsePictureClause(const QByteArray& clause, CPicEdit* window);

// The plain edit field of a map: its input follows a picture clause. A
// numeric clause keeps a formatted number with its decimals and sign; a
// text clause limits the length.
class CPicEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CPicEdit(QWidget* parent = nullptr);

    // Creates the field over rect of the view's window; TRUE once the
    // window exists, whatever the clause's faults.
    bool Create(const QRect& rect, IMapView* view, int id, const QByteArray& clause, int justify, int entertab);
    QString SetValue(double value);
    // Takes the analysed clause (ParsePictureClause hands it over).
    void UseClause(const PictureClause& clause);

    const PictureClause& clause() const { return clause_; }
    int objectId = 0;
    int justify = 0;
    int entertab = 0;

signals:
    void refused();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void apply(const struct PictureEdit& edit);
    void onEdited();

    PictureClause clause_;
    IMapView* parentView_ = nullptr;
    bool reformatting_ = false;
};
