#include "DesignImages.h"
#include "ImagePropDlg.h"
#include "LvImage.h"
#include "ObjectEditors.h"
#include "PropertyBinding.h"
#include "PropertyRun.h"

namespace {

using ImageField = PropertyBinding<CImagePropDlg, CLvImage>;
constexpr ImageField kImageFields[] = {
    ImageField::Of<&CImagePropDlg::source, &CLvImage::resolutuionopt>(),
    ImageField::Of<&CImagePropDlg::transparency, &CLvImage::transparency>(),
    ImageField::Of<&CImagePropDlg::transparentColor, &CLvImage::transparentcolor>(),
    ImageField::Of<&CImagePropDlg::scaleLarger, &CLvImage::scalelarger>(),
    ImageField::Of<&CImagePropDlg::fillOnExpand, &CLvImage::fillonexpand>(),
    ImageField::Of<&CImagePropDlg::fillColor, &CLvImage::fillcolor>(),
    ImageField::Of<&CImagePropDlg::scaleSmaller, &CLvImage::scalesmaller>(),
    ImageField::Of<&CImagePropDlg::useHighRes, &CLvImage::usehighres>(),
    ImageField::Of<&CImagePropDlg::delayLoad, &CLvImage::delayload>(),
    ImageField::Of<&CImagePropDlg::checkServer, &CLvImage::checkserver>(),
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
    if (image.origresX > 0 && image.origresY > 0)
        dialog.originalRes = QPoint(image.origresX, image.origresY);
    dialog.leftClick = image.clickoption & 1;
    dialog.rightClick = image.clickoption >> 1 & 1;
    dialog.print = image.printoption == 1 ? 1 : 0;
    if (!RunPropertyDialog(dialog, image, context, [&] { return dialog.leftClick || dialog.rightClick; }))
        return false;
    CommonTo(image, dialog.common);
    StoreFields(kImageFields, image, dialog);
    image.origresX = dialog.originalRes.x();
    image.origresY = dialog.originalRes.y();
    image.SetClickOption(dialog.leftClick | dialog.rightClick << 1);
    image.printoption = dialog.print;
    // the name as entered, not the map runtime's SetText, which would store
    // its high-resolution variant and ask the host session for the file
    image.imagename = StoredImageName(dialog.imageName, image.usehighres);
    return true;
}
