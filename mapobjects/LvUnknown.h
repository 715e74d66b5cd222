#pragma once

#include "LvText.h"

// The placeholder for a record whose class cannot be read: a text area
// showing "Unknown Object" in the unknown object's rectangle. It reads only
// the common part of the record and skips the rest.
class CLvUnknown : public CLvText
{
public:
    CLvUnknown();

    const char* GetClassName() const override { return "CLvUnknown"; }
    void SerializeData(Archive&) override {}
    void SetFont(const LogFont* from) override { CLvObject::SetFont(from); }
    QByteArray GetTypeName() const override { return "UnknownControl"; }
    QByteArray GetXmlAttributes() const override { return {}; }
};
