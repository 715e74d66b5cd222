#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;

// "Map Information", or "Object Information" in object mode: the name and
// description of a map or of one of its objects. The caller fills the
// texts before it runs the dialog; as in every static text, "&&" shows one
// '&' and a single '&' marks a mnemonic.
class CMapObjInfo : public QDialog
{
    Q_OBJECT

public:
    static constexpr int IDD = 291;
    static constexpr int IDC_IDCAPTION = 1381;
    static constexpr int IDC_DESCRIPTIONCAPTION = 1382;
    static constexpr int IDC_OBJECTDESCRIPTION = 1384;
    static constexpr int IDC_MAPDESCRIPTION = 1385;
    static constexpr int IDC_OBJECTID = 1386;
    static constexpr int IDC_MAPNAME = 1387;

    explicit CMapObjInfo(bool objectMode, QWidget* parent = nullptr);

    void SetMapName(const QByteArray& text);
    void SetMapDescription(const QByteArray& text);
    void SetObjectId(const QByteArray& text);
    void SetObjectDescription(const QByteArray& text);
    // The captions in front of the object ID and the object description.
    void SetObjectCaptions(const QByteArray& idCaption, const QByteArray& descriptionCaption);

private:
    QLabel* text(int id) const;
};
