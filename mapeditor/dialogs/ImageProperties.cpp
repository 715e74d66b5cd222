#include "DesignImages.h"
#include "ImagePropDlg.h"
#include "LvImage.h"
#include "ObjectEditors.h"
#include "PropertyRun.h"

bool EditImageProperties(CLvImage& image, PropertyContext& context, int mode)
{
    CImagePropDlg dialog(context.parent, context.fetchImage);
    dialog.chooseOnServer = context.chooseOnServer;
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(image);
    dialog.imageName = image.imagename;
    dialog.source = image.resolutuionopt;
    dialog.transparency = image.transparency;
    dialog.transparentColor = image.transparentcolor;
    if (image.origresX > 0 && image.origresY > 0)
        dialog.originalRes = QPoint(image.origresX, image.origresY);
    dialog.scaleLarger = image.scalelarger;
    dialog.fillOnExpand = image.fillonexpand;
    dialog.fillColor = image.fillcolor;
    dialog.scaleSmaller = image.scalesmaller;
    dialog.useHighRes = image.usehighres;
    dialog.leftClick = image.clickoption & 1;
    dialog.rightClick = image.clickoption >> 1 & 1;
    dialog.print = image.printoption == 1 ? 1 : 0;
    dialog.delayLoad = image.delayload;
    dialog.checkServer = image.checkserver;
    if (!RunPropertyDialog(dialog, image, context, [&] { return dialog.leftClick || dialog.rightClick; }))
        return false;
    CommonTo(image, dialog.common);
    image.resolutuionopt = dialog.source;
    image.transparency = dialog.transparency;
    image.transparentcolor = dialog.transparentColor;
    image.origresX = dialog.originalRes.x();
    image.origresY = dialog.originalRes.y();
    image.scalelarger = dialog.scaleLarger;
    image.fillonexpand = dialog.fillOnExpand;
    image.fillcolor = dialog.fillColor;
    image.scalesmaller = dialog.scaleSmaller;
    image.usehighres = dialog.useHighRes;
    image.SetClickOption(dialog.leftClick | dialog.rightClick << 1);
    image.printoption = dialog.print;
    image.delayload = dialog.delayLoad;
    image.checkserver = dialog.checkServer;
    // the name as entered, not the map runtime's SetText, which would store
    // its high-resolution variant and ask the host session for the file
    image.imagename = StoredImageName(dialog.imageName, image.usehighres);
    return true;
}
