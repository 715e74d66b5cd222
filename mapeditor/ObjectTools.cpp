/*
 * Maps toolbar command ids to class names through a fixed table and makes the objects by name
 * through the map object factory. The check box has no class of its own: it is a radio button
 * altered right after it is made. The remaining functions work on an object that already exists,
 * set up its resolution and rectangle, and tell which property dialog mode it opens in; they do
 * not depend on one another.
 */
#include "ObjectTools.h"

#include <cstring>

#include "LvBrowser.h"
#include "LvButton.h"
#include "LvRadioButton.h"
#include "MapObjectFactory.h"

namespace {

constexpr int kCheckBoxTool = 42783;

// Static storage, so the pointers FindObjectTool returns stay valid. Two rows share
// CLvRadioButton, so the id and not the class name tells the tools apart.
constexpr ObjectTool kTools[] = {
    {42771, "Line tool", "CLvLine"},
    {42772, "Ellipse", nullptr},
    {42773, "", nullptr},
    {42774, "Rectangle tool", "CLvRect"},
    {42775, "Bordered text area", "CLvText"},
    {42776, "Grabber", nullptr},
    {42777, "Button", "CLvButton"},
    {42778, "Edit", "CLvEditCtrl"},
    {42779, "Combo Box", "CLvCombo"},
    {42780, "Image", "CLvImage"},
    {42781, "List box", "CLvListBox"},
    {42782, "Radio button", "CLvRadioButton"},
    {42783, "Checkbox", "CLvRadioButton"},
    {42784, "Tab control", "CLvTab"},
    {42785, "Map", "CLvMap"},
    {42786, "List Control", "CLvListCtrl"},
    {42787, "Browser", "CLvBrowser"},
    {42788, "Date/Time Picker", "CLvDatePicker"},
    {42789, "XList Control", "CLvXListCtrl"},
    {42790, "Tree Control", "CLvTreeCtrl"},
};

// A radio button turned into a check box: the default caption and the
// kind text follow.
void SwitchToCheckBox(CLvRadioButton& button)
{
    // The caption is replaced only while it is still the default, so a different one survives the
    // switch.
    button.radio = 0;
    if (button.caption == "Radio button")
        button.caption = "Checkbox";
    button.kindText = "check box";
}

} // namespace

const ObjectTool* FindObjectTool(int id)
{
    for (const ObjectTool& tool : kTools)
        if (tool.id == id)
            return &tool;
    return nullptr;
}

bool IsToolEnabled(int id)
{
    // The grabber counts as enabled, since its null class name skips the factory test. For the
    // others an object is really made and dropped again, which is how a missing class shows.
    const ObjectTool* tool = FindObjectTool(id);
    if (!tool || id == 42772 || id == 42773)
        return false;
    // A class this build cannot make has no tool.
    return !tool->className || CreateMapObject(tool->className) != nullptr;
}

std::unique_ptr<CLvObject> CreateToolObject(int id)
{
    const ObjectTool* tool = FindObjectTool(id);
    if (!tool || !tool->className)
        return nullptr;
    std::unique_ptr<ArchiveObject> made = CreateMapObject(tool->className);
    auto* object = dynamic_cast<CLvObject*>(made.get());
    if (!object)
        return nullptr;
    // made and object point to the same instance; releasing before out takes it over keeps it from
    // being deleted twice.
    made.release();
    std::unique_ptr<CLvObject> out(object);
    if (id == kCheckBoxTool)
        if (auto* button = dynamic_cast<CLvRadioButton*>(object))
            SwitchToCheckBox(*button);
    return out;
}

void GiveDesignResolution(CLvObject& created, QSize design)
{
    // Both must be 0: an object with just one of them set keeps its values.
    if (created.origresX == 0 && created.origresY == 0) {
        created.origresX = design.width();
        created.origresY = design.height();
    }
    // The states take the object's own resolution, not design: a button that already has 1280 x
    // 1024 fills its unset states with that even when design is 1920 x 1080.
    if (auto* button = dynamic_cast<CLvButton*>(&created))
        for (QPoint& state : button->originalres)
            if (state.isNull())
                state = QPoint(created.origresX, created.origresY);
}

void DesignTimeCreate(CLvObject& created)
{
    if (dynamic_cast<CLvBrowser*>(&created))
        created.rect = created.rect.Normalized();
}

int CreationPropertiesMode(const CLvObject& created)
{
    // The reported class name decides here, not the C++ type as in the casts above.
    if (std::strcmp(created.GetClassName(), "CLvText") == 0)
        return 2;
    if (std::strcmp(created.GetClassName(), "CLvImage") == 0)
        return 0;
    return -1;
}
