/*
 * Runs the image dialog on one image object and writes the result back when it is accepted.
 * Properties that match a row one to one go through the table. The name, resolution, click events
 * and print option need converting or extra checks and are copied by hand on both sides of the
 * run.
 */
#include "DesignImages.h"
#include "ImagePropDlg.h"
#include "LvImage.h"
#include "ObjectEditors.h"
#include "MapObjectProperties.h"
#include "PropertyBinding.h"
#include "PropertyRun.h"

namespace {

using ImageField = PropertyBinding<CImagePropDlg, CLvImage>;
// The image source lives in the row spelled "resolutuionopt", and checkserver comes from the
// general ObjectProperties rows, not from those of the image.
constexpr ImageField kImageFields[] = {
    ImageField::Of<&CImagePropDlg::source, ImageProperties::rows, "resolutuionopt">(),
    ImageField::Of<&CImagePropDlg::transparency, ImageProperties::rows, "transparency">(),
    ImageField::Of<&CImagePropDlg::transparentColor, ImageProperties::rows, "transparentcolor">(),
    ImageField::Of<&CImagePropDlg::scaleLarger, ImageProperties::rows, "scalelarger">(),
    ImageField::Of<&CImagePropDlg::fillOnExpand, ImageProperties::rows, "fillonexpand">(),
    ImageField::Of<&CImagePropDlg::fillColor, ImageProperties::rows, "fillcolor">(),
    ImageField::Of<&CImagePropDlg::scaleSmaller, ImageProperties::rows, "scalesmaller">(),
    ImageField::Of<&CImagePropDlg::useHighRes, ImageProperties::rows, "usehighres">(),
    ImageField::Of<&CImagePropDlg::delayLoad, ImageProperties::rows, "delayload">(),
    ImageField::Of<&CImagePropDlg::checkServer, ObjectProperties::rows, "checkserver">(),
};

} // namespace

bool EditImageProperties(CLvImage& image, PropertyContext& context, int mode)
{
    CImagePropDlg dialog(context.parent, context.fetchImage);
    dialog.chooseOnServer = context.chooseOnServer;
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(image);
    LoadFields(kImageFields, dialog, image);
    dialog.imageName = image.imagename;
    // An image without a usable size keeps the dialog's default of 800 by 600.
    if (image.origresX > 0 && image.origresY > 0)
        dialog.originalRes = QPoint(image.origresX, image.origresY);
    // Bit 0 is the left click and bit 1 the right: 2 ticks the right box alone, 3 ticks both.
    dialog.leftClick = image.clickoption & 1;
    dialog.rightClick = image.clickoption >> 1 & 1;
    // Any value but 1 shows as unticked and is stored as 0 on OK.
    dialog.print = image.printoption == 1 ? 1 : 0;
    // The lambda holds the dialog by reference, so it answers with the ticks at the time it is
    // called.
    if (!RunPropertyDialog(dialog, image, context, [&] { return dialog.leftClick || dialog.rightClick; }))
        return false;
    CommonTo(image, dialog.common);
    // Comes before the name is stored, because StoredImageName depends on the new usehighres
    // value.
    StoreFields(kImageFields, image, dialog);
    image.origresX = dialog.originalRes.x();
    image.origresY = dialog.originalRes.y();
    // The shift binds tighter than the or, so two ticked boxes give 1 | 2 = 3.
    image.SetClickOption(dialog.leftClick | dialog.rightClick << 1);
    image.printoption = dialog.print;
    // the name as entered, not the map runtime's SetText, which would store
    // its high-resolution variant and ask the host session for the file
    image.imagename = StoredImageName(dialog.imageName, image.usehighres);
    return true;
}
